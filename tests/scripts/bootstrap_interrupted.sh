#!/usr/bin/env bash
# A Ctrl-C during the SDL build: the interrupt reaches the bootstrap's whole
# process group, cmake ends with a failure of its own, and the bootstrap says
# it was interrupted and ends as the interrupt ends a program (status 130),
# not with the configure step's failure. Run on a copy of the script in a
# folder of its own, with stand-ins for the package check, the digests and
# cmake, so that nothing is installed, fetched or built: whatever could fetch
# or install (curl, wget, apt-get, and sudo, which would find the real
# apt-get on its own PATH) is a stand-in that fails loudly, and the test with
# it.
set -u
source_top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/top/scripts" "$work/bin" "$work/top/.deps/download/libsdl3" "$work/top/.deps/src/libsdl3-3.2.10"
cp "$source_top/scripts/bootstrap" "$source_top/scripts/build_jobs.sh" "$work/top/scripts/"
: > "$work/top/.deps/download/libsdl3/libsdl3_3.2.10+ds.orig.tar.xz"
: > "$work/top/.deps/download/libsdl3/libsdl3_3.2.10+ds-1.debian.tar.xz"
: > "$work/top/.deps/src/libsdl3-3.2.10/.unpacked"
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
# It reads its input as the real one does: the bootstrap pipes the digest to
# it under pipefail, where a reader that leaves early fails the pipe.
printf '#!/bin/sh\ncat >/dev/null\nexit 0\n' > "$work/bin/sha256sum"
for fetcher in curl wget apt-get sudo; do
  printf '#!/bin/sh\necho "the bootstrap ran %s $*, which reaches the network" | tee -a "%s" >&2\nexit 1\n' \
    "$fetcher" "$work/fetched" > "$work/bin/$fetcher"
done
# cmake as a terminal's Ctrl-C finds it: the interrupt goes to the whole group,
# and cmake itself ends with status 1.
printf '#!/usr/bin/env bash\ntrap "exit 1" INT\nkill -INT 0\nwhile :; do sleep 0.05; done\n' > "$work/bin/cmake"
chmod +x "$work/bin/"*
err="$work/err"
# The interrupt at its default in the bootstrap, as a terminal's shell starts
# it: a test run from a script's background job inherits it ignored, and bash
# can trap no signal it found ignored.
PATH="$work/bin:$PATH" CMAKE_BUILD_PARALLEL_LEVEL=1 setsid -w env --default-signal=INT "$work/top/scripts/bootstrap" \
  >/dev/null 2>"$err"
status=$?
if [ -e "$work/fetched" ]; then
  cat "$work/fetched"
  exit 1
fi
if [ $status != 130 ] || [ "$(cat "$err")" != "bootstrap: interrupted; run it again to finish setting up." ]; then
  echo "status $status, standard error:"; cat "$err"
  exit 1
fi
