#!/usr/bin/env bash
# Makes a fresh minimal Debian root to install the packages into, as a clean machine
# of this machine's release would be: debootstrap's minbase (the essential packages
# and apt, nothing else).
#
#   scripts/clean-root.sh DIR     DIR must not exist; it is made and holds the root
#
# The archive is the one this machine's apt already uses: its Debian sources (the
# release, its updates and security) are read from apt at run time, and the root's apt
# gets the same ones. The bootstrapped base is kept as a tarball in build/clean-root/
# for a week, named after those sources, so that repeated local runs unpack it instead
# of bootstrapping again; debootstrap's and apt's downloads are kept there as well.
# Must run as root (debootstrap and chroot).
set -euo pipefail
cd "$(dirname "$0")/.."
root="${1:?usage: scripts/clean-root.sh DIR}"
[ ! -e "$root" ] || { echo "clean-root: $root exists" >&2; exit 1; }
cache="$PWD/build/clean-root"
mkdir -p "$cache/debootstrap" "$cache/apt-archives/partial"

# This machine's Debian archives, as apt knows them: "URI SUITE" per line, the
# release's own first.
arch="$(dpkg --print-architecture)"
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
archives() {
  apt-get indextargets --format '$(ORIGIN) $(REPO_URI) $(CODENAME) $(COMPONENT) $(ARCHITECTURE)' \
    'Created-By: Packages' 2>/dev/null |
    awk -v arch="$arch" '$1 == "Debian" && $4 == "main" && $5 == arch { print $2, $3 }' | sort -u
}
sources="$(archives)"
if [ -z "$sources" ]; then
  # No package lists yet (a fresh machine): apt reads its sources once.
  apt-get -o DPkg::Lock::Timeout=300 update -qq
  sources="$(archives)"
fi
mirror="$(awk -v suite="$codename" '$2 == suite { print $1; exit }' <<<"$sources")"
if [ -z "$mirror" ]; then
  echo "clean-root: apt on this machine names no Debian archive of $codename for $arch" >&2
  exit 1
fi
source_list="$(awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources")"

key="$(printf '%s\n' "$source_list" | sha256sum | cut -c1-12)"
base="$cache/base-$codename-$arch-$key.tar"
if [ -z "$(find "$cache" -maxdepth 1 -name "$(basename "$base")" -mtime -7 2>/dev/null)" ]; then
  echo "clean-root: debootstrap --variant=minbase $codename from $mirror"
  making="$cache/making"
  rm -rf "$making" "$base"
  debootstrap --variant=minbase --arch="$arch" --cache-dir="$cache/debootstrap" "$codename" "$making" "$mirror" \
    >"$cache/debootstrap.log" 2>&1 || {
    tail -20 "$cache/debootstrap.log" >&2
    exit 1
  }
  printf '%s\n' "$source_list" >"$making/etc/apt/sources.list"
  rm -rf "$making"/var/cache/apt/archives/*.deb "$making"/var/lib/apt/lists/*
  tar -C "$making" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$making"
  find "$cache" -maxdepth 1 -name 'base-*.tar' ! -name "$(basename "$base")" -delete
fi
mkdir -p "$root"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
echo "clean-root: $root ($(basename "$base"))"
