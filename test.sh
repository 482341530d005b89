#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./test.sh [release|dev|sanitize] [ctest's arguments]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/prepare.sh

preset=release
if [[ ${1:-} =~ ^(release|dev|sanitize)$ ]]; then
    preset=$1
    shift
fi

install_packages test
build "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
