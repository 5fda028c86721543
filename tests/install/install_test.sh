#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the tree as a user's
# machine sees it: the programs run from there, the program finds its help,
# the desktop entry, AppStream data, icons and manual page are valid.
set -u
BUILD=$1
WORK=$2
rm -rf "$WORK" && mkdir -p "$WORK" || exit 1
PREFIX=$WORK/prefix
fails=0
check() {  # description, then a command that must succeed
    local what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fails=$((fails + 1)); fi
}
skip() { echo "skip $1 ($2 not installed)"; }

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; echo "FAIL install"; exit 1; }
cd "$WORK" || exit 1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
ruko=$PREFIX/bin/ruko
opgaver=$PREFIX/bin/ruko-opgaver
resultater=$PREFIX/bin/ruko-resultater
share=$PREFIX/share
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
pdfmodule=$PREFIX/$libdir/ruko/modules/ruko-pdf.so

for f in "$ruko" "$opgaver" "$resultater"; do
    check "$(basename "$f") is installed and executable" test -x "$f"
done
check "nothing but the three programs in bin" \
    bash -c '[ "$(ls "$1" | tr "\n" " ")" = "ruko ruko-opgaver ruko-resultater " ]' _ "$PREFIX/bin"
if command -v readelf >/dev/null; then
    check "no search path into the build folder" bash -c '! readelf -d "$1" "$2" "$3" | grep -E "R(UN)?PATH" | grep -qF "$4"' \
        _ "$ruko" "$opgaver" "$pdfmodule" "$BUILD"
fi

# The task-sheet tool from its installed place: a sheet, the same bytes as the build's own.
"$opgaver" --types 1 --seed 1 >sheet.txt 2>sheet-err.txt
check "ruko-opgaver prints a sheet" bash -c 'head -1 sheet.txt | grep -qx "Opgaver til Ruko: Færdighedsregning" && grep -q "^Type 1:" sheet.txt && [ ! -s sheet-err.txt ]'
"$BUILD/ruko-opgaver" --types 1 --seed 1 >built.txt
check "the installed tool writes what the built one writes" cmp -s sheet.txt built.txt
# --pdf from the installed place: the module under the library folder, the
# same bytes for the same seed as the build's own.
check "the PDF module is installed in $libdir/ruko" test -f "$pdfmodule"
env -u DISPLAY "$opgaver" --types 1 --seed 1 --pdf sheet.pdf >pdf-out.txt 2>pdf-err.txt
"$BUILD/ruko-opgaver" --types 1 --seed 1 --pdf built.pdf
check "the installed tool finds its PDF module" \
    bash -c '[ -s sheet.pdf ] && [ ! -s pdf-out.txt ] && [ ! -s pdf-err.txt ] && cmp -s sheet.pdf built.pdf'
if command -v readelf >/dev/null; then
    check "the installed ruko-opgaver links no Qt" bash -c '! readelf -d "$1" | grep NEEDED | grep -qi qt' _ "$opgaver"
fi
check "ruko-opgaver --version" bash -c '[ "$("$1" --version)" = "ruko-opgaver $2" ]' _ "$opgaver" "$version"
check "ruko-resultater --version" bash -c '[ "$("$1" --version)" = "ruko-resultater $2" ]' _ "$resultater" "$version"
if command -v readelf >/dev/null; then
    check "the installed ruko-resultater links no Qt" bash -c '! readelf -d "$1" | grep NEEDED | grep -qi qt' _ "$resultater"
fi

# Help and version need no display at all, and work offscreen as asked.
for platform in "" offscreen; do
    how=${platform:-"no display"}
    env -u DISPLAY -u WAYLAND_DISPLAY ${platform:+QT_QPA_PLATFORM=$platform} "$ruko" --version >version.txt 2>version-err.txt
    rc=$?
    check "ruko --version, $how" bash -c '[ '$rc' = 0 ] && [ "$(cat version.txt)" = "Ruko $1" ] && [ ! -s version-err.txt ]' _ "$version"
    env -u DISPLAY -u WAYLAND_DISPLAY ${platform:+QT_QPA_PLATFORM=$platform} "$ruko" --help >help.txt 2>help-err.txt
    rc=$?
    check "ruko --help, $how" bash -c '[ '$rc' = 0 ] && head -1 help.txt | grep -q "^Brug: ruko" && grep -q -- "--version" help.txt && [ ! -s help-err.txt ]'
done
# A mistake on the command line is one Danish line and exit 2, with or
# without a display, never Qt's abort for want of one.
for bad in --farve extra --version=3; do
    for platform in "" offscreen; do
        env -u DISPLAY -u WAYLAND_DISPLAY ${platform:+QT_QPA_PLATFORM=$platform} "$ruko" "$bad" >bad-out.txt 2>bad-err.txt
        rc=$?
        check "ruko $bad, ${platform:-no display}: exit 2 and one line naming it (exit $rc)" \
            bash -c '[ '$rc' = 2 ] && [ ! -s bad-out.txt ] && [ "$(wc -l <bad-err.txt)" = 1 ] && grep -q "^ruko: .*(se ruko --help)$" bad-err.txt && grep -q -- "$1" bad-err.txt' _ "$bad"
    done
done

# The program started from the installed place shows its help document, the
# same one that is installed beside it: its title and every section heading.
html=$share/doc/ruko/ruko-hjaelp.html
check "the help document is installed" test -s "$html"
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$ruko" --vejledning >guide.txt 2>guide-err.txt
rc=$?
check "the installed program finds its help" bash -c '[ '$rc' = 0 ] && [ "$(wc -l <guide.txt)" -gt 50 ]'
headings=$(grep -oE '<h[12]>.*</h[12]>' "$html" | sed 's/<[^>]*>//g')
check "the help holds headings" test "$(printf '%s\n' "$headings" | grep -c .)" -ge 5
missing=$(printf '%s\n' "$headings" | while IFS= read -r h; do grep -qxF "$h" guide.txt || echo "$h"; done)
check "every heading of the installed help is in the program's${missing:+ (missing: $missing)}" test -z "$missing"
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$BUILD/ruko" --vejledning >guide-built.txt 2>/dev/null
check "the program in the build folder shows the same help" cmp -s guide.txt guide-built.txt
# Qt's own options are taken out before the program reads its command line.
env -u DISPLAY "$ruko" -platform offscreen --vejledning >guide2.txt 2>/dev/null
check "Qt's -platform beside the program's option" cmp -s guide.txt guide2.txt

# Desktop entry and AppStream data, and that they name what is installed.
desktop=$share/applications/dk.ruko.Ruko.desktop
metainfo=$share/metainfo/dk.ruko.Ruko.metainfo.xml
check "desktop entry installed" test -s "$desktop"
check "metainfo installed" test -s "$metainfo"
if command -v desktop-file-validate >/dev/null; then
    check "desktop-file-validate" bash -c 'desktop-file-validate "$1" >dfv.log 2>&1 && [ ! -s dfv.log ] || { cat dfv.log; false; }' _ "$desktop"
else
    skip desktop-file-validate desktop-file-utils
fi
if command -v appstreamcli >/dev/null; then
    check "appstreamcli validate" bash -c 'appstreamcli validate --no-net "$1" >as.log 2>&1 || { cat as.log; false; }' _ "$metainfo"
else
    skip "appstreamcli validate" appstream
fi
check "the entry starts the installed program" bash -c 'grep -qx "Exec=ruko" "$1" && [ -x "$2/bin/ruko" ]' _ "$desktop" "$PREFIX"
check "the entry's icon and the metainfo's launchable name what is installed" bash -c \
    'grep -qx "Icon=dk.ruko.Ruko" "$1" && grep -q "<launchable type=\"desktop-id\">dk.ruko.Ruko.desktop</launchable>" "$2"' \
    _ "$desktop" "$metainfo"
check "the entry's text is Danish" grep -qx "Comment=Færdighedsregning: øv skriftlig regning" "$desktop"

# Icons: the picture itself at every size (the middle of the red plus), and the SVG.
icons=$share/icons/hicolor
check "the scalable icon is installed" bash -c 'grep -q "<svg" "$1"' _ "$icons/scalable/apps/dk.ruko.Ruko.svg"
if command -v identify >/dev/null && command -v convert >/dev/null; then
    for n in 16 32 48 64 128 256; do
        png=$icons/${n}x$n/apps/dk.ruko.Ruko.png
        x=$((n * 80 / 256)) y=$((n * 96 / 256))
        check "${n}x$n icon is ${n}x$n" bash -c '[ "$(identify -format "%wx%h" "$1")" = "$2" ]' _ "$png" "${n}x$n"
        rgb=$(convert "$png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info: 2>/dev/null)
        check "${n}x$n icon shows the red plus ($rgb)" bash -c 'set -- $1; [ "${1:-0}" -gt 150 ] && [ "${2:-255}" -lt 80 ] && [ "${3:-255}" -lt 80 ]' _ "$rgb"
    done
else
    skip "icon sizes" imagemagick
fi

# The manual page: it renders without warnings and names every option of --help.
# Both go out gzipped, as Debian keeps them.
check "the manual pages are installed gzipped" \
    gzip -t "$share/man/man1/ruko-opgaver.1.gz" "$share/man/man1/ruko.1.gz" "$share/man/man1/ruko-resultater.1.gz"
gzip -dc "$share/man/man1/ruko-opgaver.1.gz" >ruko-opgaver.1
gzip -dc "$share/man/man1/ruko.1.gz" >ruko.1
man1=ruko-opgaver.1
if command -v groff >/dev/null; then
    groff -man -Tutf8 -ww -P-cbou "$man1" >man.txt 2>man-warn.txt
    check "the manual page renders without warnings" bash -c '[ ! -s man-warn.txt ] && grep -q "^EXIT STATUS" man.txt && grep -q "^EXAMPLES" man.txt'
    options=$("$opgaver" --help | grep -oE -- '(^| |\[)--?[a-z][a-z-]*' | tr -d ' [' | sort -u)
    missing=$(for o in $options; do grep -qF -- "$o" man.txt || echo "$o"; done)
    check "the manual page names every option of --help${missing:+ (missing: $missing)}" \
        bash -c '[ -z "$1" ] && [ "$(echo "$2" | wc -w)" -ge 10 ]' _ "$missing" "$options"
    gzip -dc "$share/man/man1/ruko-resultater.1.gz" >ruko-resultater.1
    groff -man -Tutf8 -ww -P-cbou ruko-resultater.1 >res-man.txt 2>res-man-warn.txt
    options=$("$resultater" --help | grep -oE -- '(^| |\[)--?[a-z][a-z-]*' | tr -d ' [' | sort -u)
    missing=$(for o in $options; do grep -qF -- "$o" res-man.txt || echo "$o"; done)
    check "ruko-resultater's manual page renders and names every option of --help${missing:+ (missing: $missing)}" \
        bash -c '[ ! -s res-man-warn.txt ] && grep -q "^EXIT STATUS" res-man.txt && [ -z "$1" ]' _ "$missing"
    groff -man -Tutf8 -ww -P-cbou ruko.1 >ruko-man.txt 2>ruko-man-warn.txt
    check "the program's own manual page renders and names its options" \
        bash -c '[ ! -s ruko-man-warn.txt ] && grep -q -- "--vejledning" ruko-man.txt && grep -q -- "--version" ruko-man.txt'
else
    skip "manual page" groff
fi

echo "$fails failed"
[ $fails -eq 0 ]
