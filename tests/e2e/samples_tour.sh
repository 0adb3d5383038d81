#!/usr/bin/env bash
# The tour of the samples, as scripts/run.sh takes it without a display: samples_tour.sh TAVIRO.
# Its 19 screenshots, the saved list and the export all land in the screenshot directory.
set -euo pipefail
taviro=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/taviro-tour.XXXXXX")
trap 'rm -rf "$work"' EXIT
TAVIRO_SHOTS=$work/shots XDG_CONFIG_HOME=$work/config bash "$here/samples/run_tour.sh" "$taviro" \
  >/dev/null
cd "$work/shots"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
[ "$(ls ./*.png | wc -l)" = 19 ] || fail "screenshots: $(ls)"
[ -f tour.txt ] || fail "no tour.txt beside the screenshots"
[ -f tour.bat ] || fail "no tour.bat beside the screenshots"
[ "$(ls pictures)" = "$(ls "$here/samples/pictures")" ] || fail "pictures/ holds: $(ls pictures)"
# The list was saved, loaded, commented and saved again at the close; the export names every
# picture between its prefix and suffix.
[ "$(sed -n 2p tour.txt | tr -d '\r')" = ';${TV_QX}' ] || fail "tour.txt has no signature"
[ "$(tail -n +4 tour.txt | wc -l)" = 12 ] || fail "tour.txt: $(cat tour.txt)"
grep -q '^....pictures/bubbles.gif|bubbles in 64 colours' tour.txt || fail "the comment is lost"
[ "$(grep -c '^copy pictures/.* backup' tour.bat)" = 12 ] || fail "tour.bat: $(cat tour.bat)"
exit $failed
