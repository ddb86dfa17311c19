#!/bin/sh
# Runs a test program with a small disk of its own that it can fill: a tmpfs mounted on an empty
# folder in a mount namespace of the test's own (as root of a user namespace, so no privileges are
# needed and nothing outside sees it). The program finds the disk's folder in ORVANE_FULL_DISK, and
# its temporary folders are made there (TMPDIR).
#   full_disk.sh SIZE PROGRAM [ARGUMENT...]
# Exits 77, which CTest counts as skipped, where the namespace or the mount is not allowed.
size=$1
shift
if ! unshare -rm true 2>/dev/null; then
  echo "Skipped: no mount namespace can be made here."
  exit 77
fi
disk=$(mktemp -d) || exit 1
unshare -rm sh -c '
  mount -t tmpfs -o "size=$1" orvane-full-disk "$2" 2>/dev/null || exit 77
  disk=$2
  shift 2
  ORVANE_FULL_DISK=$disk TMPDIR=$disk exec "$@"' sh "$size" "$disk" "$@"
rc=$?
rmdir "$disk"
[ "$rc" = 77 ] && echo "Skipped: no disk of its own can be mounted here."
exit "$rc"
