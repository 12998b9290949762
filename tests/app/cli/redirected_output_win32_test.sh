#!/usr/bin/env bash
# On a Japanese Windows (code page 932), what the command line writes to a file or a pipe is
# Shift-JIS with CR LF, as `type`, `more` and a batch file's log read it; --utf8 gives UTF-8 with
# LF. Wine takes the code page from the Unix locale of the first Windows program it starts, so the
# program is started here in ja_JP.UTF-8, made into the build folder when the system lacks it.
# Arguments: scripts/wine-run, ver4conv.exe, the build folder.
set -euo pipefail
wine_run="$1"
program="$2"
build="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  export LOCPATH="$build/locale"
  [ -d "$LOCPATH/ja_JP.UTF-8" ] || { mkdir -p "$LOCPATH" && localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" || true; }
fi
japanese() { env LC_ALL=ja_JP.UTF-8 "$wine_run" "$program" "$@" </dev/null; }
fail() { echo "$1" >&2; exit 1; }

# The help, byte for byte: its UTF-8 form in Shift-JIS with CR LF.
japanese --help >"$work/help"
japanese --utf8 --help >"$work/help.utf8"
grep -q '使い方' "$work/help.utf8" || fail "--utf8 --help is no UTF-8"
LC_ALL=C grep -q $'\r' "$work/help.utf8" && fail "--utf8 --help has CR"
iconv -f UTF-8 -t CP932 "$work/help.utf8" | sed 's/$/\r/' >"$work/help.expected"
cmp "$work/help" "$work/help.expected" || fail "--help redirected is not Shift-JIS with CR LF"

# A conversion's messages (the demo's) and its listing.
japanese --demo >"$work/out" 2>"$work/err"
for stream in out err; do
  [ -s "$work/$stream" ] || fail "nothing on std$stream"
  LC_ALL=C grep -qv $'\r$' "$work/$stream" && fail "std$stream has a line without CR LF"
  iconv -f CP932 -t UTF-8 "$work/$stream" >"$work/$stream.utf8" || fail "std$stream is no Shift-JIS"
done
grep -q '^変換が正常に終了しました。'$'\r''$' "$work/err.utf8" || fail "no success message: $(cat "$work/err.utf8")"
grep -q '^只今変換中！　しばらくお待ちください。'$'\r''$' "$work/err.utf8" || fail "no busy message"
grep -q ' を .* に変換しました:' "$work/out.utf8" || fail "no listing: $(cat "$work/out.utf8")"
echo "redirected output is Shift-JIS with CR LF"
