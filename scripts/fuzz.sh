#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 30) from the
# seed corpus in fuzz/corpus/. New inputs go to a scratch folder, not into
# the repository; a crash leaves its input in build-fuzz/crashes/.
#   bash scripts/fuzz.sh [SECONDS]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-30}"
dir="$ROOT/build-fuzz"
install_packages
cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVREL_FUZZ=ON -DTAVREL_BUILD_TESTS=OFF -DTAVREL_BUILD_BENCH=OFF >/dev/null
targets=(config lookup entries)
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/crashes"
status=0
for t in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  log="$dir/$t.log"
  if "$dir/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$dir/crashes/$t-" "$scratch" "$ROOT/fuzz/corpus/$t" >"$log" 2>&1; then
    echo "fuzz $t: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), nothing found"
  else
    echo "fuzz $t: FAILED, see $log and $dir/crashes/"
    tail -40 "$log"
    status=1
  fi
  rm -rf "$scratch"
done
exit "$status"
