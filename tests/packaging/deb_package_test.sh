#!/usr/bin/env bash
# The Debian package made by CPack, unpacked into a new root as dpkg would install it: it holds
# both programs, the examples, the desktop entry and the icon, depends on Qt and the CJK fonts,
# and its ver4conv runs the demo on the examples it carries, writing the expected bytes.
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
  ./usr/share/ver4conv/examples/site/X1.TXT ./usr/share/ver4conv/examples/patterns/old/KISHITU.TXT; do
  grep -qxF "$file" "$work/files" || { echo "not in the package: $file" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 fonts-noto-cjk; do
  [[ "$depends" == *"$package"* ]] || { echo "no dependency on $package: $depends" >&2; exit 1; }
done

dpkg -x "$deb" "$work/root"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$work/root/usr/bin/ver4conv" --demo "$work/demo" >"$work/demo.out" 2>&1) ||
  { cat "$work/demo.out" >&2; exit 1; }
# The installed examples, not those of the sources the program was built from.
grep -qxF "例のデータ: $work/root/usr/share/ver4conv/examples" "$work/demo.out" ||
  { cat "$work/demo.out" >&2; exit 1; }
diff -r "$golden/out" "$work/demo/out"
echo "package $(basename "$deb"): installed demo writes the expected files"
