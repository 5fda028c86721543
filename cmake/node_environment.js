// Given to emcc with --pre-js for the programs Node runs: the program's
// environment is the Node process's, as a native program's is its shell's.
// Emscripten would give it one of its own making (USER=web_user, LANG from
// the browser, no TMPDIR), so GTEST_SHARD_INDEX, LC_ALL or SOURCE_DATE_EPOCH
// set for the run would never reach it.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  for (var name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_']) ENV[name] = undefined;
  Object.assign(ENV, process.env);
});
