# Sourced by the Windows scripts: Wine quiet, in one prefix of its own under
# build-windows/ (made on first use, which takes a while), without the
# Mono and Gecko installers that would ask for a display.
#
# start_wine starts the prefix's wineserver and its background programs, so
# that each program then starts at once; stop_wine (for the caller's EXIT
# trap) ends them again. They are started here, on /dev/null: started by a
# test, they would hold the test's output pipe open and ctest would wait for
# them until its timeout. A script run by another that started them uses
# them and leaves them alone.
export WINEDEBUG=-all
export WINEARCH=win64
export WINEPREFIX="${WINEPREFIX:-$PWD/build-windows/wine-prefix}"
export WINEDLLOVERRIDES="mscoree,mshtml="
# The loader itself: Debian's `wine` is a shell script around it that also
# looks for the 32-bit half, which is not needed here.
WINE_LOADER="$(command -v wine)"
if [ -x /usr/lib/wine/wine64 ]; then
  WINE_LOADER=/usr/lib/wine/wine64
fi

wine_started_here=false

start_wine() {
  if [ -n "${VELLMARCH_WINE_RUNNING:-}" ]; then
    return
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: initialising $WINEPREFIX (once)"
    mkdir -p "$WINEPREFIX"
    wineboot --init </dev/null >/dev/null 2>&1
    wineserver --wait
  fi
  wineserver --persistent
  wineboot </dev/null >/dev/null 2>&1
  export VELLMARCH_WINE_RUNNING=1
  wine_started_here=true
}

stop_wine() {
  if $wine_started_here; then
    wineserver --kill || true
  fi
}
