#!/usr/bin/env bash
# Checks the includes of the game's sources, the src/ directory given:
#
#   Only the implementation folders of src/platform/ (platform/posix/, ...)
#   touch the operating system: no other file includes an operating-system
#   header (POSIX, Linux, macOS, Windows; <csignal> and <signal.h> count,
#   since the game uses signals only the POSIX way), nor a header of such a
#   folder. The interfaces in platform/ itself are held to it too, so that
#   every system can implement them.
#
#   With --layers, includes also point only downward: a folder includes
#   itself and the folders below it in this order, from top to bottom:
#     app, dialogs, rules, screens, archive, game, console, text, platform.
#   A folder of src/ missing from the order fails as well. Files directly in
#   src/ are not in a folder and are not checked.
#
# Every offence is printed as file:line; the status is 1 when there is one,
# 2 on a wrong command line.
#
# Usage: check-includes.sh [--layers] SRC_DIR
set -euo pipefail

readonly kLayers=(app dialogs rules screens archive game console text platform)

usage() {
  echo "usage: $0 [--layers] SRC_DIR" >&2
  exit 2
}

layers=false
src=""
for arg in "$@"; do
  case "$arg" in
    --layers) layers=true ;;
    -*) usage ;;
    *)
      [ -z "$src" ] || usage
      src="$arg"
      ;;
  esac
done
[ -n "$src" ] || usage
if [ ! -d "$src" ]; then
  echo "check-includes: $src is not a directory" >&2
  exit 2
fi
src="${src%/}"

# Headers are compared in lower case: Windows' are often written <Windows.h>.
os_header() {
  local h="${1,,}"
  case "$h" in
    sys/* | arpa/* | net/* | netinet/* | netinet6/* | netpacket/* | linux/* | asm/* | asm-generic/* | bits/* | \
      gnu/* | mach/* | mach-o/* | machine/* | libkern/* | corefoundation/* | coreservices/* | security/*)
      return 0
      ;;
    # POSIX beyond the C standard, and signals.
    aio.h | cpio.h | dirent.h | dlfcn.h | fcntl.h | fmtmsg.h | fnmatch.h | ftw.h | glob.h | grp.h | iconv.h | \
      langinfo.h | libgen.h | monetary.h | mqueue.h | ndbm.h | netdb.h | nl_types.h | poll.h | pthread.h | pwd.h | \
      regex.h | sched.h | search.h | semaphore.h | spawn.h | strings.h | stropts.h | syslog.h | tar.h | termios.h | \
      trace.h | ulimit.h | unistd.h | utime.h | utmpx.h | wordexp.h | signal.h | csignal)
      return 0
      ;;
    # Linux, the GNU C library and the BSDs.
    alloca.h | endian.h | err.h | error.h | execinfo.h | features.h | getopt.h | ifaddrs.h | libintl.h | link.h | \
      malloc.h | mntent.h | paths.h | pty.h | resolv.h | shadow.h | sysexits.h | termio.h | util.h | utmp.h | \
      crt_externs.h | libproc.h)
      return 0
      ;;
    # Windows.
    win*.h | io.h | conio.h | direct.h | process.h | share.h | tchar.h | ws2tcpip.h | shlobj.h | shellapi.h | \
      shlwapi.h | knownfolders.h | objbase.h | combaseapi.h | fileapi.h | handleapi.h | consoleapi.h | \
      consoleapi2.h | processenv.h | synchapi.h | sysinfoapi.h | errhandlingapi.h | stringapiset.h | ntdef.h | \
      psapi.h | dbghelp.h | userenv.h | lmcons.h | mmsystem.h)
      return 0
      ;;
  esac
  return 1
}

layer_rank() {
  local i
  for i in "${!kLayers[@]}"; do
    if [ "${kLayers[$i]}" = "$1" ]; then
      echo "$i"
      return 0
    fi
  done
  return 1
}

failures=0
files=0
declare -A unordered=()

fail() {
  echo "check-includes: $1" >&2
  failures=$((failures + 1))
}

# A folder missing from the order is named once.
unordered_folder() {
  if [ -z "${unordered[$1]+set}" ]; then
    unordered[$1]=1
    fail "$1/ is not in the order of folders (${kLayers[*]})"
  fi
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'

while IFS= read -r -d '' path; do
  files=$((files + 1))
  rel="${path#"$src"/}"
  folder=""
  [[ "$rel" == */* ]] && folder="${rel%%/*}"
  rank=""
  if $layers && [ -n "$folder" ]; then
    rank="$(layer_rank "$folder")" || unordered_folder "$folder"
  fi
  n=0
  while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    [[ "$line" =~ $include_re ]] || continue
    header="${BASH_REMATCH[2]}"
    if [ "${BASH_REMATCH[1]}" = '<' ]; then written="<$header>"; else written="\"$header\""; fi
    if [[ "$rel" != platform/*/* ]]; then
      if os_header "$header"; then
        fail "$rel:$n: $written is an operating-system header; only a folder of platform/ may include one"
      elif [[ "$header" == platform/*/* ]]; then
        fail "$rel:$n: $written belongs to a platform implementation; include the interface in platform/"
      fi
    fi
    if $layers && [ -n "$folder" ] && [[ "$header" == */* ]]; then
      target="${header%%/*}"
      if target_rank="$(layer_rank "$target")"; then
        if [ -n "$rank" ] && ((target_rank < rank)); then
          fail "$rel:$n: $folder/ includes $written of $target/, a folder above it"
        fi
      elif [ -d "$src/$target" ]; then
        unordered_folder "$target"
      fi
    fi
  done <"$path"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) \
  -print0 | sort -z)

if ((failures > 0)); then
  echo "check-includes: $failures offence(s) in $src" >&2
  exit 1
fi
what="no operating-system header outside the folders of platform/"
$layers && what+=", every include points downward"
echo "check-includes: $files files, $what."
