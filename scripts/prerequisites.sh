# Sourced by the scripts: what they need, named by the Debian package that brings it.
#
#   zr_need PACKAGE TEST...   the package is needed when the test command fails
#   zr_want PACKAGE TEST...   the same for a package the script can do without
#   zr_get_prerequisites      as root (with apt-get): installs what is missing;
#                             otherwise names it with the command that installs it
#                             and ends the script when a needed one is missing

zr_needed=()
zr_wanted=()

zr_need() {
  local package=$1
  shift
  "$@" >/dev/null 2>&1 || zr_needed+=("$package")
}

zr_want() {
  local package=$1
  shift
  "$@" >/dev/null 2>&1 || zr_wanted+=("$package")
}

# What building the program needs.
zr_need_build() {
  zr_need g++ command -v g++
  zr_need make command -v make
  zr_need cmake command -v cmake
  zr_need pkgconf command -v pkg-config
  zr_need nasm command -v nasm
  zr_need libncurses-dev test -f /usr/include/term.h
  # The print helper: PDF pages with cairo, its font through fontconfig, the paper
  # from libpaper, delivery through libcups.
  zr_need libcairo2-dev test -f /usr/include/cairo/cairo-pdf.h
  zr_need libfontconfig-dev test -f /usr/include/fontconfig/fontconfig.h
  zr_need libpaper-dev test -f /usr/include/paper.h
  zr_need libcups2-dev test -f /usr/include/cups/cups.h
}

# What the tests of printing need: the print font, and poppler to read the PDFs
# back. The private CUPS scheduler (cups, with cups-client for its queues) is
# wanted: without it those tests skip.
zr_need_print_tests() {
  zr_need fonts-dejavu-core test -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  zr_need poppler-utils command -v pdftotext
}

# What cross-building the Windows program needs (scripts/build-windows).
zr_need_windows_build() {
  zr_need cmake command -v cmake
  zr_need make command -v make
  zr_need g++-mingw-w64-x86-64-posix command -v x86_64-w64-mingw32-g++-posix
  zr_need googletest test -f /usr/src/googletest/CMakeLists.txt
}

zr_get_prerequisites() {
  local script
  script=$(basename "$0")
  local missing=("${zr_needed[@]}" "${zr_wanted[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "$script: installing ${missing[*]} (apt-get)"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
    zr_needed=()
    zr_wanted=()
    return 0
  fi
  if [ ${#zr_needed[@]} -gt 0 ]; then
    echo "$script: missing: ${zr_needed[*]}" >&2
    echo "$script: install with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "$script: not installed: ${zr_wanted[*]} (sudo apt-get install ${zr_wanted[*]})" >&2
}
