#!/usr/bin/env bash
# Builds one libFuzzer target with clang (libFuzzer, AddressSanitizer, UBSan).
#
# Usage: fuzz/build-fuzzer.sh NAME OUTPUT_DIR
#
# NAME names fuzz/<NAME>Fuzzer.cpp. Its first lines say how it is built and run:
#   // fuzz-sources: src/Platform/Lan/DnsMessage.cpp ...   the project sources it needs (any number of lines)
#   // fuzz-packages: Qt6Core                              pkg-config modules it links
#   // fuzz-seeds: fuzz/seeds/DnsMessage                   its seed corpus (default fuzz/seeds/NAME)
#   // fuzz-dict: fuzz/overpass.dict                       a libFuzzer dictionary
#   // fuzz-options: -max_len=65536                        more libFuzzer flags
# Each source becomes an object file of its own with a dependency file, so that a rebuild
# compiles only what changed (through ccache when there is one), and OUTPUT_DIR/NAME.d lists
# every file the binary was made from, headers included, for the build system.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:?usage: build-fuzzer.sh NAME OUTPUT_DIR}"
out="${2:?usage: build-fuzzer.sh NAME OUTPUT_DIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
fuzzer="$here/fuzz/${name}Fuzzer.cpp"
[ -f "$fuzzer" ] || { echo "build-fuzzer: no $fuzzer" >&2; exit 2; }

field() { sed -n "s|^// fuzz-$1: *||p" "$fuzzer" | tr '\n' ' '; }
read -r -a sources <<<"$(field sources)"
read -r -a packages <<<"$(field packages)"
if [ "${#sources[@]}" -eq 0 ]; then
  echo "build-fuzzer: $fuzzer has no \"// fuzz-sources:\" line, so it cannot be built." >&2
  exit 2
fi

cxx="${CXX_FUZZ:-clang++-14}"
command -v "$cxx" >/dev/null || { echo "build-fuzzer: $cxx is missing (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 2; }
launcher=()
command -v ccache >/dev/null && launcher=(ccache)

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fPIC -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=undefined -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  -I"$here/src" -DQT_NO_KEYWORDS -DLUMIVEX_VERSION=\"fuzz\" -DLUMIVEX_SOURCE_RESOURCES=\"$here/resources\")
libs=()
if [ "${#packages[@]}" -gt 0 ]; then
  # Qt's headers as system headers: their warnings are not ours to read.
  for f in $(pkg-config --cflags "${packages[@]}"); do
    case "$f" in -I*) flags+=(-isystem "${f#-I}") ;; *) flags+=("$f") ;; esac
  done
  read -r -a libs <<<"$(pkg-config --libs "${packages[@]}")"
fi

cd "$here"
objdir="$out/obj/$name"
mkdir -p "$objdir"
objects=()
deps=()
for src in "fuzz/${name}Fuzzer.cpp" "${sources[@]}"; do
  obj="$objdir/$(echo "$src" | tr '/' '_').o"
  "${launcher[@]}" "$cxx" "${flags[@]}" -MD -MF "$obj.d" -c "$here/$src" -o "$obj"
  objects+=("$obj")
  deps+=("$obj.d")
done
binary="$out/${name}Fuzzer"
"$cxx" -fsanitize=fuzzer,address,undefined "${objects[@]}" "${libs[@]}" -o "$binary"

# One dependency file for the binary: every prerequisite of every object, with absolute paths
# (the compiler, or ccache, may write them relative to the folder it ran in).
{
  printf '%s:' "$binary"
  sed -e 's/^[^:]*://' -e 's/\\$//' "${deps[@]}" | tr -s ' \n' '\n\n' | sed '/^$/d' |
    while read -r dep; do
      case "$dep" in /*) printf ' %s' "$dep" ;; *) printf ' %s' "$here/$dep" ;; esac
    done
  printf '\n'
} >"$out/${name}Fuzzer.d"
