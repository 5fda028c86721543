#!/usr/bin/env bash
# Builds the Debian package with CPack into a fresh folder and checks what
# apt would install: the file list, and the control fields a machine needs
# (the Qt 6 runtime, the fonts).
set -u
CPACK=$1
BUILD=$2
WORK=$3
LINTIAN=${4:-lintian}  # "no-lintian" for a build that is not the one shipped (sanitizers)
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1
fails=0
check() {  # description, then a command that must succeed
    local what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fails=$((fails + 1)); fi
}

"$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK" >cpack.log 2>&1 || { cat cpack.log; echo "FAIL cpack"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
debs=(ruko_*.deb)
check "one package, named ruko_VERSION_ARCH.deb (${debs[*]})" \
    bash -c '[ $# = 1 ] && [ "$1" = "ruko_$0_$(dpkg --print-architecture).deb" ]' "$version" "${debs[@]}"
deb=${debs[0]}
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >files.txt
dpkg-deb -c "$deb" >listing.txt

share=/usr/share
while read -r path; do
    check "holds $path" grep -qx "$path" files.txt
done <<EOF
/usr/bin/ruko
/usr/bin/ruko-opgaver
$share/applications/dk.ruko.Ruko.desktop
$share/metainfo/dk.ruko.Ruko.metainfo.xml
$share/icons/hicolor/scalable/apps/dk.ruko.Ruko.svg
$share/icons/hicolor/16x16/apps/dk.ruko.Ruko.png
$share/icons/hicolor/32x32/apps/dk.ruko.Ruko.png
$share/icons/hicolor/48x48/apps/dk.ruko.Ruko.png
$share/icons/hicolor/64x64/apps/dk.ruko.Ruko.png
$share/icons/hicolor/128x128/apps/dk.ruko.Ruko.png
$share/icons/hicolor/256x256/apps/dk.ruko.Ruko.png
$share/man/man1/ruko-opgaver.1.gz
$share/man/man1/ruko.1.gz
$share/doc/ruko/ruko-hjaelp.html
$share/doc/ruko/copyright
$share/doc/ruko/changelog.gz
$share/doc-base/ruko
EOF
check "holds the PDF module of ruko-opgaver" grep -qE "^/usr/lib/([a-z0-9_-]+/)?ruko/modules/ruko-pdf\.so$" files.txt
check "every file under /usr, none under /usr/local" bash -c '! grep -vE "^/usr(/|$)|^/$" files.txt && ! grep -q "^/usr/local" files.txt'
check "no developer tools or tests" bash -c '! grep -E "/(ruko-screens|ruko-icon|ui_.*_test|ruko_core_tests|ruko_fuzz)$" files.txt'
check "both programs executable by everyone" bash -c '[ "$(grep -cE "^-rwxr-xr-x .* \./usr/bin/ruko(-opgaver)?$" listing.txt)" = 2 ]'

field() { dpkg-deb -f "$deb" "$1"; }
check "Package: ruko" test "$(field Package)" = ruko
check "Version: $version" test "$(field Version)" = "$version"
check "Section: education" test "$(field Section)" = education
check "Maintainer: a name and an address ($(field Maintainer))" \
    bash -c '[[ "$1" =~ ^[^\<]+\ \<[^@\ ]+@[^@\ ]+\>$ ]]' _ "$(field Maintainer)"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/ruko/changelog.gz | gzip -dc >changelog.txt
check "the change log's newest entry is this version" \
    bash -c '[ "$(sed -n "1s/^ruko (\([^)]*\)).*/\1/p" changelog.txt)" = "$1" ]' _ "$version"
check "the summary is Danish" test "$(field Description | head -1)" = "Færdighedsregning: øv skriftlig regning"
check "a long description follows the summary, not the summary again" \
    bash -c 'first=$(echo "$1" | sed -n 1p) second=$(echo "$1" | sed -n 2p); [ -n "${second# }" ] && [ "$second" != " $first" ]' _ "$(field Description)"
depends=$(field Depends)
echo "     Depends: $depends"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 fonts-liberation2; do
    check "Depends names $p" bash -c '[[ ", $1," == *", $2"[\ ,]* ]]' _ "$depends" "$p"
done

# Debian's package checker, where it is installed: no error, no warning, and
# none of the hardening or stripping notes that the build is meant to prevent.
if [ "$LINTIAN" = no-lintian ]; then
    echo "skip lintian (this build is not the one shipped)"
elif command -v lintian >/dev/null; then
    lintian --info --display-level '>=info' "$deb" >lintian.txt 2>&1
    grep -E '^[EWI]: ' lintian.txt | sed 's/^/     /'
    check "lintian finds no error or warning" bash -c '! grep -qE "^[EW]: " lintian.txt'
    check "lintian finds the programs hardened and stripped" \
        bash -c '! grep -qE "^I: .*(hardening-|unneeded-section|doc-base)" lintian.txt'
else
    echo "skip lintian (not installed)"
fi

echo "$fails failed"
[ $fails -eq 0 ]
