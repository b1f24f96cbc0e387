#!/bin/sh
# SPDX-FileCopyrightText: 2026 Zespół Lumastra
# SPDX-License-Identifier: GPL-3.0-or-later
# The equation fuzz target tells libFuzzer the longest input it reads (-max_len), so the fuzzer
# does not grow inputs the target passes over: through the corpus replay, which holds a corpus to
# that length, an input of that length is taken and one a byte longer is refused.
#   fuzz_max_len_test.sh <equations_corpus_replay> <the target's longest input>
set -eu
replay=$1 longest=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c "$longest" /dev/zero | tr '\0' a >"$dir/longest"
"$replay" "$dir" >/dev/null
head -c "$((longest + 1))" /dev/zero | tr '\0' a >"$dir/longer"
if "$replay" "$dir" >/dev/null 2>&1; then
  echo "an input of $((longest + 1)) bytes went through the replay: the fuzzer is not told the target's cap" >&2
  exit 1
fi
echo "inputs up to $longest bytes, as the fuzzer is told"
