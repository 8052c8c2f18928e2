#!/usr/bin/env bash
# Assembles the program files of a play package in one folder, for the package writer:
#   gather-runtime.sh PACKAGE_DIR QT_PLUGINS OUR_BINARY... -- SYSTEM_LIBRARY...
# Our binaries are copied without their debugging information and local symbols. The runtime list (for
# pack_runtime) is the closure of everything given plus the Qt platform plugins, minus the C,
# C++ and GCC runtime libraries every Debian system has, minus the libraries that have places
# of their own in the package (the music libraries are copied beside the programs instead).
set -euo pipefail
package=$1 plugins=$2
shift 2
ours=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do ours+=("$1"); shift; done
[ $# -gt 0 ] && shift
mkdir -p "$package"

base='^(ld-linux-x86-64\.so\.2|libc\.so\.6|libm\.so\.6|libmvec\.so\.1|libpthread\.so\.0|libdl\.so\.2|librt\.so\.1|libresolv\.so\.2|libutil\.so\.1|libstdc\+\+\.so\.6|libgcc_s\.so\.1)$'
placed='^(libSDL2-2\.0\.so\.0|libSDL2_mixer-2\.0\.so\.0|libcorvanta\.so|libtessaly\.so|libpixwright\.so)$'

roots=()
for elf in "${ours[@]}"; do
  strip --strip-unneeded -o "$package/$(basename "$elf")" "$elf"
  roots+=("$package/$(basename "$elf")")
done
roots+=("$@")
# X11, Wayland (with the shells and decorations a Wayland window needs) and no display at all.
# No image format plugins: an exe album holds only JPEG pictures our own encoder wrote, which
# the player reads with TurboJPEG, and BMP, which Qt reads by itself.
for p in platforms/libqxcb.so platforms/libqwayland-generic.so wayland-shell-integration/libxdg-shell.so \
         wayland-decoration-client/libbradient.so platforms/libqoffscreen.so; do
  [ -f "$plugins/$p" ] && roots+=("$plugins/$p")
done

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
for elf in "${roots[@]}"; do
  # The launcher and the bootstrapper are static: they need nothing.
  needs=$(LD_LIBRARY_PATH="$package" LC_ALL=C ldd "$elf" 2>&1) || continue
  # A library the loader cannot find would leave the player unable to start.
  if grep -q 'not found' <<<"$needs"; then
    echo "gather-runtime: $elf needs a library that is not found" >&2
    exit 1
  fi
  awk '$2 == "=>" && $3 ~ /^\// {print $1 "\t" $3}' <<<"$needs" >>"$tmp"
done

{
  sort -u "$tmp" | while IFS=$'\t' read -r name path; do
    if [[ $name =~ $base ]]; then continue; fi
    if [[ $name =~ $placed ]]; then
      [ -f "$package/$name" ] || cp -fL "$path" "$package/$name"
      continue
    fi
    printf 'lib/%s\t%s\t755\n' "$name" "$(readlink -f "$path")"
  done
  [ -f "$package/libpixwright.so" ] && printf 'lib/libpixwright.so\t%s\t755\n' "$package/libpixwright.so"
  for elf in "${roots[@]}"; do
    case $elf in "$plugins"/*) printf 'plugins/%s\t%s\t755\n' "${elf#"$plugins"/}" "$elf" ;; esac
  done
  # DejaVu Sans for the Latin texts, WenQuanYi Micro Hei for the Chinese captions the player
  # carries. The player sets no font of its own, so it only ever asks for the sans face: DejaVu's
  # serif and monospaced faces would be 0.5 MB that nothing reads. Its few bold texts (group
  # box titles) take the system's bold face, or on a system without fonts a bold drawn from the
  # plain one, which keeps every runtime under the 40 MB an album may carry.
  for font in $(dpkg -L fonts-dejavu-core | grep -E '/DejaVuSans\.ttf$') \
              $(dpkg -L fonts-wqy-microhei | grep '\.tt[fc]$'); do
    printf 'fonts/%s\t%s\t644\n' "$(basename "$font")" "$font"
  done
  printf 'soundfonts/TimGM6mb.sf2\t%s\t644\n' /usr/share/sounds/sf2/TimGM6mb.sf2
} | sort -u -t$'\t' -k1,1 >"$package/runtime.list"
