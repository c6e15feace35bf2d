# Sourced by the scripts: what they need, named by the Debian package that brings it.
#
#   zr_need PACKAGE TEST...   the package is needed when the test command fails
#   zr_want PACKAGE TEST...   the same for a package the script can do without
#   zr_purpose                what the packages named next are for, said when they
#                             are installed ("to build zrconfig"); the functions
#                             below set it for their own packages
#   zr_get_prerequisites      as root (with apt-get): installs what is missing,
#                             saying what and why; otherwise names it with the
#                             command that installs it and ends the script when a
#                             needed one is missing

zr_needed=()
zr_wanted=()
zr_purpose=""
declare -A zr_purpose_of=()
# The script as its lines name it: scripts/test, .ci/run.
zr_script="$(basename "$(dirname "$0")")/$(basename "$0")"

zr_need() {
  local package=$1
  shift
  [ -n "${zr_purpose_of[$package]+set}" ] && return 0   # named already
  if ! "$@" >/dev/null 2>&1; then
    zr_needed+=("$package")
    zr_purpose_of[$package]=$zr_purpose
  fi
}

zr_want() {
  local package=$1
  shift
  [ -n "${zr_purpose_of[$package]+set}" ] && return 0   # named already
  if ! "$@" >/dev/null 2>&1; then
    zr_wanted+=("$package")
    zr_purpose_of[$package]=$zr_purpose
  fi
}

# What building the program needs.
zr_need_build() {
  local zr_purpose="to build zrconfig and its print helper"
  zr_need g++ command -v g++
  zr_need make command -v make
  zr_need cmake command -v cmake
  zr_need pkgconf command -v pkg-config
  zr_need nasm command -v nasm   # the resident printer program for DOS
  zr_need libncurses-dev test -f /usr/include/term.h
  # The print helper: its font through fontconfig, PDF pages compressed by zlib, the paper
  # from libpaper, delivery through libcups.
  zr_need zlib1g-dev test -f /usr/include/zlib.h
  zr_need libfontconfig-dev test -f /usr/include/fontconfig/fontconfig.h
  zr_need libpaper-dev test -f /usr/include/paper.h
  zr_need libcups2-dev test -f /usr/include/cups/cups.h
}

# What the tests of printing need: the print font, and poppler to read the PDFs
# back. The private CUPS scheduler (cups, with cups-client for its queues) is
# wanted: without it those tests skip.
zr_need_print_tests() {
  local zr_purpose="for the tests of printing (the print font, pdftotext)"
  zr_need fonts-dejavu-core test -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  zr_need poppler-utils command -v pdftotext
}

# What the benchmark of rendering compares with (scripts/bench): CUPS's own text
# filter, texttopdf (cups-filters), run by cupsfilter (cups); and the print font.
zr_need_render_benchmark() {
  local zr_purpose="for the benchmark beside CUPS's text filter (cupsfilter)"
  zr_need cups test -x /usr/sbin/cupsfilter
  zr_need cups-filters test -x /usr/lib/cups/filter/texttopdf
  zr_need fonts-dejavu-core test -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
}

# What cross-building the Windows program needs (scripts/build-windows).
zr_need_windows_build() {
  local zr_purpose="to cross-build the Windows program"
  zr_need cmake command -v cmake
  zr_need make command -v make
  zr_need g++-mingw-w64-x86-64-posix command -v x86_64-w64-mingw32-g++-posix
  zr_need googletest test -f /usr/src/googletest/CMakeLists.txt
  zr_need nasm command -v nasm   # ZRPRINT.COM, which the zip holds beside zrconfig.exe
}

# One line for each purpose, with its packages, in the order they were named.
zr_say_purposes() {
  local -a purposes=()
  local -A packages_for=()
  local package key
  for package in "$@"; do
    key="_${zr_purpose_of[$package]:-}"   # an array's key is never empty
    [ -n "${packages_for[$key]+set}" ] || purposes+=("$key")
    packages_for[$key]="${packages_for[$key]:-}${packages_for[$key]:+ }$package"
  done
  for key in "${purposes[@]}"; do
    local purpose=${key#_}
    echo "$zr_script:   ${purpose:-needed}: ${packages_for[$key]}" >&2
  done
}

zr_get_prerequisites() {
  local missing=("${zr_needed[@]}" "${zr_wanted[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    local log
    log=$(mktemp)
    if ! apt-get update -qq >"$log" 2>&1; then
      cat "$log" >&2
      rm -f "$log"
      echo "$zr_script: apt-get update failed" >&2
      exit 1
    fi
    # What apt-get brings besides them (dosbox alone brings about a hundred
    # libraries) is counted, so that the time it takes is no surprise.
    local all
    all=$(apt-get install -s "${missing[@]}" 2>/dev/null | grep -c '^Inst ' || true)
    if [ "${all:-0}" -gt "${#missing[@]}" ]; then
      echo "$zr_script: installing with apt-get, $all packages with what these need:" >&2
    else
      echo "$zr_script: installing with apt-get:" >&2
    fi
    zr_say_purposes "${missing[@]}"
    if ! apt-get install -y -qq "${missing[@]}" >"$log" 2>&1; then
      cat "$log" >&2
      rm -f "$log"
      echo "$zr_script: apt-get install ${missing[*]} failed" >&2
      exit 1
    fi
    rm -f "$log"
    zr_needed=()
    zr_wanted=()
    return 0
  fi
  if [ ${#zr_needed[@]} -gt 0 ]; then
    echo "$zr_script: missing:" >&2
    zr_say_purposes "${missing[@]}"
    echo "$zr_script: install with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "$zr_script: not installed:" >&2
  zr_say_purposes "${zr_wanted[@]}"
  echo "$zr_script: install with: sudo apt-get install ${zr_wanted[*]}" >&2
}
