#!/usr/bin/env bash
# The compiler launcher of cmake/CompileAlone.cmake: makes a precompiled header as asked, and
# takes any other file through the front end only, leaving an empty object behind.
set -euo pipefail
object=
previous=
for argument in "$@"; do
  [ "$previous" = -o ] && object=$argument
  previous=$argument
done
case "$object" in
  *.gch | *.pch) exec "$@" ;;
esac
"$@" -fsyntax-only
touch "$object"
