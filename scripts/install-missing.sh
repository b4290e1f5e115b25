#!/bin/sh
# Installs those of the Debian packages given that are not installed yet (through sudo when
# not root), so a second run of a set-up script goes straight on.
#   scripts/install-missing.sh WHO PACKAGE...     (WHO names the caller in the message)
set -eu
who=$1; shift
missing=""
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0
echo "$who: installing Debian packages:$missing" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >&2
