#!/usr/bin/env bash
# Runs the commands the README shows, so that they cannot go stale.
#
#   ReadmeCommands.sh blocks README.md ZRCONFIG
#       Every ```sh block after a line <!-- checked --> runs, in the order of the
#       README, as a reader would type it after installing: with `zrconfig` on PATH
#       (the program given), in a home and current directory of their own, made
#       empty for this run and shared by the blocks as a reader's session shares
#       them. Each must end with status 0; a block after <!-- output --> is what
#       the checked block before it must print on standard output.
#
#   ReadmeCommands.sh setup README.md
#       The block after <!-- set-up -->, in the checkout, as root on a machine
#       that has every package already (CI, after installing them): its apt-get
#       line as written, `bash scripts/run` as `bash scripts/run --version`, since
#       CI has no terminal to run it in, and `bash scripts/test` left to CI's own
#       step that runs it.
set -euo pipefail

mode=${1:?usage: ReadmeCommands.sh blocks README.md ZRCONFIG | setup README.md}
readme=${2:?the README}
readme=$(cd "$(dirname "$readme")" && pwd)/$(basename "$readme")
name=$(basename "$readme")

work=$(mktemp -d "${TMPDIR:-/tmp}/readme-commands.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Splits the README into block files: NNN.sh (with NNN.line, where it starts) and,
# for a checked block with its output shown, NNN.out; set-up.sh for the set-up block.
awk -v dir="$work/blocks" '
  BEGIN { system("mkdir -p \"" dir "\""); n = 0; want = "" }
  /^<!-- checked -->$/ { want = "sh"; next }
  /^<!-- output -->$/ {
    if (n == 0 || has_out[n]) { print "README line " NR ": an output that belongs to no checked block" > "/dev/stderr"; exit 2 }
    want = "out"; next
  }
  /^<!-- set-up -->$/ { want = "setup"; next }
  !inside && /^```/ && want != "" {
    inside = 1; kind = want; want = ""
    if (kind == "sh") { n++; file = sprintf("%s/%03d.sh", dir, n); print NR + 1 > sprintf("%s/%03d.line", dir, n) }
    else if (kind == "out") { has_out[n] = 1; file = sprintf("%s/%03d.out", dir, n) }
    else file = dir "/set-up.sh"
    printf "" > file
    next
  }
  inside && /^```$/ { inside = 0; close(file); next }
  inside { print > file }
' "$readme"

case $mode in
  setup)
    [ -f "$work/blocks/set-up.sh" ] || { echo "README.md: no <!-- set-up --> block" >&2; exit 1; }
    cd "$(dirname "$readme")"
    {
      echo 'set -e'
      echo 'bash() {'
      echo '  case "$1" in'
      echo '    scripts/run) echo "+ bash scripts/run --version"; command bash scripts/run --version ;;'
      echo '    scripts/test) echo "+ bash scripts/test: the next step of CI" ;;'
      echo '    *) command bash "$@" ;;'
      echo '  esac'
      echo '}'
      cat "$work/blocks/set-up.sh"
    } >"$work/set-up.sh"
    echo "the README's set-up block:" >&2
    sed 's/^/  /' "$work/blocks/set-up.sh" >&2
    command bash "$work/set-up.sh" </dev/null
    ;;
  blocks)
    program=${3:?the zrconfig to run}
    program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
    mkdir -p "$work/bin" "$work/home" "$work/cwd"
    ln -s "$program" "$work/bin/zrconfig"
    shopt -s nullglob
    blocks=("$work"/blocks/[0-9]*.sh)
    [ ${#blocks[@]} -gt 0 ] || { echo "README.md: no <!-- checked --> block" >&2; exit 1; }
    failed=0
    for block in "${blocks[@]}"; do
      base=${block%.sh}
      line=$(cat "$base.line")
      status=0
      (cd "$work/cwd" && env -i HOME="$work/home" PATH="$work/bin:/usr/local/bin:/usr/bin:/bin" \
         TMPDIR="$work" LANG=C.UTF-8 ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
         ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
         bash -e -o pipefail "$block" >"$base.got" 2>"$base.err" </dev/null) || status=$?
      if [ "$status" -ne 0 ]; then
        echo "$name:$line: the block ended with status $status" >&2
        sed 's/^/  | /' "$block" >&2
        echo "  its standard error:" >&2
        sed 's/^/  > /' "$base.err" >&2
        failed=1
      elif [ -f "$base.out" ] && ! diff -u --label "$name:$line (shown)" --label "printed" "$base.out" "$base.got" >&2; then
        echo "$name:$line: the block prints other lines than the README shows" >&2
        failed=1
      else
        echo "$name:$line: ok" >&2
      fi
    done
    exit "$failed"
    ;;
  *) echo "ReadmeCommands.sh: no mode $mode (blocks, setup)" >&2; exit 64 ;;
esac
