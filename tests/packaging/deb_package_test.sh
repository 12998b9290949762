#!/usr/bin/env bash
# The Debian package made by CPack, unpacked into a new root as dpkg would install it: it holds
# both programs with their manual pages, the user's guide with its pictures, the examples, the
# desktop entry and the icon, depends on Qt and the CJK fonts, lintian finds no fault in it, and
# its ver4conv runs the demo on the examples it carries, writing the expected bytes.
# Arguments: the build folder, the golden result of the example.
set -euo pipefail
build="$1"
golden="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
deb="$(echo "$work"/package/*.deb)"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for file in ./usr/bin/ver4conv ./usr/bin/ver4conv-gui ./usr/share/applications/ver4conv.desktop \
  ./usr/share/icons/hicolor/scalable/apps/ver4conv.svg \
  ./usr/share/ver4conv/examples/site/X1.TXT ./usr/share/ver4conv/examples/patterns/old/KISHITU.TXT \
  ./usr/share/man/man1/ver4conv.1.gz ./usr/share/man/man1/ver4conv-gui.1.gz \
  ./usr/share/doc/ver4conv/README.ja.md ./usr/share/doc/ver4conv/copyright \
  ./usr/share/doc/ver4conv/changelog.gz; do
  grep -qxF "$file" "$work/files" || { echo "not in the package: $file" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 fonts-noto-cjk; do
  [[ "$depends" == *"$package"* ]] || { echo "no dependency on $package: $depends" >&2; exit 1; }
done

# Errors and warnings both fail; what the package accepts on purpose is in its overrides.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; exit 1; }
fi

dpkg -x "$deb" "$work/root"
# Each manual page reads without a complaint from groff and describes its own program.
for page in ver4conv ver4conv-gui; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/$page.1.gz" \
    >"$work/$page.txt" 2>"$work/$page.warnings"
  if [ -s "$work/$page.warnings" ] || ! grep -q "^NAME" "$work/$page.txt" ||
    ! grep -qE "^ +$page +- " "$work/$page.txt"; then
    cat "$work/$page.warnings" "$work/$page.txt" >&2
    exit 1
  fi
done
# The guide's pictures lie beside it, where its links point.
for picture in $(grep -o '([a-z0-9-]*\.png)' "$work/root/usr/share/doc/ver4conv/README.ja.md" | tr -d '()'); do
  [ -f "$work/root/usr/share/doc/ver4conv/$picture" ] || { echo "the guide shows $picture, not in the package" >&2; exit 1; }
done
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$work/root/usr/bin/ver4conv" --demo "$work/demo" >"$work/demo.out" 2>&1) ||
  { cat "$work/demo.out" >&2; exit 1; }
# The installed examples, not those of the sources the program was built from.
grep -qxF "例のデータ: $work/root/usr/share/ver4conv/examples" "$work/demo.out" ||
  { cat "$work/demo.out" >&2; exit 1; }
diff -r "$golden/out" "$work/demo/out"
echo "package $(basename "$deb"): installed demo writes the expected files"
