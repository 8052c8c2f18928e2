#!/usr/bin/env bash
# End to end: export the demo album as an exe album, copy it to a fresh folder and run it as a
# new user would (own HOME, own temporary folder, nothing installed), then check what it
# installed and left behind, and that the installed player and libraries need nothing of
# this machine beyond the C, C++ and GCC runtime libraries.
#   exe_album.sh QUORALIS [GLYPH_CHECK CAPTIONS.ini]
set -euo pipefail
quoralis=$1
bin=$(dirname "$quoralis")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$quoralis" demo "$work/demo" >/dev/null
mkdir -p "$work/out"
player_built=yes
[ -s "$bin/playpackage/vistaro" ] || player_built=no
set +e
report=$("$quoralis" export-exe "$work/demo/album.vq2" "$work/out/Demo Album" 2>"$work/export.err")
status=$?
set -e
echo "$report"
if [ $player_built = yes ]; then
  [ $status -eq 0 ] || { cat "$work/export.err"; fail "export-exe ended with $status"; }
else
  grep -q 'vistaro is missing' "$work/export.err" || fail "a package without player is not reported"
fi
[ -f "$work/out/Demo Album.exe" ] || fail "no package written"
grep -q 'overhead' <<<"$report" || fail "no overhead printed"

fresh=$work/fresh
mkdir -p "$fresh/home" "$fresh/tmp" "$fresh/albums"
cp "$work/out/Demo Album.exe" "$fresh/albums/"
# The README's own form: a relative recording path is taken from where the album is started.
recording=$fresh/albums/recorded.avi
set +e
(cd "$fresh/albums" && env -i HOME="$fresh/home" TMPDIR="$fresh/tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
  SDL_AUDIODRIVER=dummy QUORALIS_RECORD_AVI=recorded.avi "$fresh/albums/Demo Album.exe" 2>"$work/record.err")
status=$?
set -e
cat "$work/record.err" >&2
# A good package reads whole: nothing of it is reported as missing or damaged.
! grep -E 'not read whole|damaged|missing' "$work/record.err" || fail "a good package was reported damaged"

system=$fresh/home/.local/share/quoralis/system
for f in quoralis-runtime.qrt libSDL2-2.0.so.0 libSDL2_mixer-2.0.so.0 libcorvanta.so libtessaly.so playerprofile.ini \
         runtime/lib/libQt6Core.so.6 runtime/plugins/platforms/libqoffscreen.so runtime/plugins/platforms/libqxcb.so runtime/plugins/platforms/libqwayland-generic.so \
         runtime/fonts.conf runtime/soundfonts/TimGM6mb.sf2; do
  [ -f "$system/$f" ] || fail "$f was not installed"
done
# The run's own folder went with the run: the player, its index and the album text included.
# (Qt makes its per-user runtime folder there when XDG_RUNTIME_DIR is unset.)
run_folders() { ls -A "$fresh/tmp" | grep -v -x 'runtime-[a-z0-9]*' || true; }
[ -z "$(run_folders)" ] || fail "the run left files in the temporary folder: $(run_folders)"
# Nothing reaches the album's folder or the home folder beyond the system folder.
beside=$(ls -A "$fresh/albums" | grep -v -x -e 'Demo Album.exe' -e recorded.avi || true)
[ -z "$beside" ] || fail "files appeared beside the album: $beside"
[ "$(ls -A "$fresh/home")" = .local ] || fail "unexpected files in the home folder: $(ls -A "$fresh/home")"

# The installed player and libraries resolve every library inside the system folder, except
# the base system's C, C++ and GCC runtime.
allowed='^/(usr/)?lib(64)?/(x86_64-linux-gnu/)?(ld-linux-x86-64\.so\.2|libc\.so\.6|libm\.so\.6|libmvec\.so\.1|libpthread\.so\.0|libdl\.so\.2|librt\.so\.1|libresolv\.so\.2|libutil\.so\.1|libstdc\+\+\.so\.6|libgcc_s\.so\.1)$'
checked=0
while IFS= read -r -d '' elf; do
  [ "$(head -c4 "$elf" | tail -c3)" = ELF ] || continue
  checked=$((checked + 1))
  while read -r name arrow path _; do
    [ "$arrow" = "=>" ] || continue
    [ "$path" != "not" ] || fail "$elf: $name is not found"
    case $path in "$system"/*) continue ;; esac
    [[ $(readlink -f "$path") =~ $allowed || $path =~ $allowed ]] || fail "$elf: $name resolves outside the runtime: $path"
  done < <(LD_LIBRARY_PATH="$system:$system/runtime/lib" ldd "$elf" 2>/dev/null)
done < <(find "$system" "$bin/playpackage" -type f \( -name '*.so*' -o -name vistaro \) -print0)
[ $checked -gt 20 ] || fail "only $checked programs and libraries were checked"

if [ $player_built = no ]; then
  [ $status -eq 3 ] || fail "the launcher should report the missing player (ended with $status)"
  echo "exe album: installed and checked; the player is not built, so nothing was played"
  exit 0
fi
[ $status -eq 0 ] || fail "the launcher ended with $status"

# The player's Chinese captions come out as real glyphs from the runtime's own fonts, also on a
# system without any fonts (hidden here behind an empty folder, where this test may mount).
if [ -n "${2:-}" ]; then
  check=(env -i HOME="$fresh/home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen
         FONTCONFIG_FILE="$system/runtime/fonts.conf" LD_LIBRARY_PATH="$system:$system/runtime/lib" "$2" "$3")
  mkdir -p "$work/nofonts"
  if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
    unshare -m bash -c 'mount --bind "$1" /usr/share/fonts && shift && exec "$@"' _ "$work/nofonts" "${check[@]}" ||
      fail "the runtime's fonts leave the player's captions as boxes"
  else
    echo "exe album: cannot hide the system's fonts here; checking the captions with them"
    "${check[@]}" || fail "the player's captions come out as boxes"
  fi
fi

# Without any display the album says so in one line and ends, leaving nothing behind.
set +e
env -i HOME="$fresh/home" TMPDIR="$fresh/tmp" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
  "$fresh/albums/Demo Album.exe" 2>"$work/nodisplay.err"
status=$?
set -e
[ $status -ne 0 ] || fail "an album without a display ended with status 0"
[ "$(wc -l <"$work/nodisplay.err")" = 1 ] && grep -q "no display" "$work/nodisplay.err" ||
  { cat "$work/nodisplay.err"; fail "an album without a display does not say so in one line"; }
[ -z "$(run_folders)" ] || fail "an album without a display left $(run_folders)"

# On a Wayland session without X11 (a headless Weston stands in for the desktop) the show comes
# up on the runtime's Wayland platform and ends on SIGTERM, its run folder gone.
if command -v weston >/dev/null; then
  wl=$work/wayland
  mkdir -p "$wl" && chmod 700 "$wl"
  XDG_RUNTIME_DIR=$wl weston --backend=headless-backend.so --socket=quoralis-test --idle-time=0 \
    >"$wl.log" 2>&1 &
  weston=$!
  for _ in $(seq 1 100); do [ -S "$wl/quoralis-test" ] && break; sleep 0.1; done
  [ -S "$wl/quoralis-test" ] || { cat "$wl.log"; fail "weston did not start"; }
  env -i HOME="$fresh/home" TMPDIR="$fresh/tmp" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$wl" \
    WAYLAND_DISPLAY=quoralis-test SDL_AUDIODRIVER=dummy "$fresh/albums/Demo Album.exe" 2>"$work/wayland.err" &
  show=$!
  sleep 5
  kill -0 $show 2>/dev/null || { cat "$work/wayland.err"; kill $weston; fail "the show ended at once on Wayland"; }
  kill -TERM $show
  set +e
  wait $show
  status=$?
  set -e
  kill $weston 2>/dev/null || true
  ! grep -i "platform plugin" "$work/wayland.err" || fail "no Wayland platform in the runtime"
  [ $status -eq 0 ] || [ $status -eq 143 ] || { cat "$work/wayland.err"; fail "the show on Wayland ended with $status"; }
  [ -z "$(ls -A "$wl" | grep '^quoralis-' || true)" ] || fail "the show on Wayland left its run folder"
  echo "exe album: shown on Wayland without X11"
fi
[ -s "$recording" ] || fail "the player recorded nothing"
ffprobe -v error -show_entries stream=codec_type,width,height -of csv=p=0 "$recording" | grep -q '^video,352,288' ||
  fail "ffprobe does not read a 352x288 video in the recording"
# Two different exe albums recorded at once each record their own show. One effect only (the
# settings kept in the system folder), so each album's recording has a length of its own.
profile=$system/playerprofile.ini
sed -i -e 's/^EffectNumber=.*/EffectNumber=1/' -e 's/^Percent_1=.*/Percent_1=100/' "$profile"
frames() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }
"$quoralis" demo "$work/small" >/dev/null
category=$("$quoralis" info "$work/small/album.vq2" 2>/dev/null | sed -n 's/^ *"CategoryName": "\(.*\)",$/\1/p' | head -1)
[ -n "$category" ] || fail "no category found in the second album"
"$quoralis" delete-category "$work/small/album.vq2" "$category" >/dev/null
"$quoralis" export-exe "$work/small/album.vq2" "$fresh/albums/Small Album" >/dev/null 2>&1 || fail "second export failed"
run_recording() {
  env -i HOME="$fresh/home" TMPDIR="$fresh/tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    SDL_AUDIODRIVER=dummy QUORALIS_RECORD_AVI="$2" "$1" >/dev/null 2>&1
}
run_recording "$fresh/albums/Demo Album.exe" "$work/demo-alone.avi" || fail "the demo album did not record"
run_recording "$fresh/albums/Small Album.exe" "$work/small-alone.avi" || fail "the small album did not record"
demo=$(frames "$work/demo-alone.avi")
small=$(frames "$work/small-alone.avi")
[ "$demo" != "$small" ] || fail "the two albums cannot be told apart ($demo frames each)"
run_recording "$fresh/albums/Demo Album.exe" "$work/both-demo.avi" & first=$!
run_recording "$fresh/albums/Small Album.exe" "$work/both-small.avi" & second=$!
wait $first || fail "the demo album failed beside another"
wait $second || fail "the small album failed beside another"
[ "$(frames "$work/both-demo.avi")" = "$demo" ] || fail "the demo album recorded $(frames "$work/both-demo.avi") frames beside another, $demo alone"
[ "$(frames "$work/both-small.avi")" = "$small" ] || fail "the small album recorded $(frames "$work/both-small.avi") frames beside another, $small alone"
echo "exe album: two albums recorded at once, $demo and $small frames as alone"
rm -f "$fresh/albums/Small Album.exe"

# With a home that does not exist, nothing is made outside the run folder: Unfurl says why and
# the launcher stops. Run as a second user (nobody) where this test runs as root.
as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work" "$fresh" "$fresh/albums"
else
  echo "exe album: not root, the missing-home case runs as this user"
fi
mkdir -m 1777 "$work/stranger-tmp"
set +e
homeless=$(env -i HOME="$work/gone/home" TMPDIR="$work/stranger-tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
  SDL_AUDIODRIVER=dummy "${as_user[@]}" "$fresh/albums/Demo Album.exe" 2>&1)
status=$?
set -e
[ $status -eq 3 ] || fail "with a missing home the launcher ended with $status: $homeless"
grep -q 'system folder cannot be made' <<<"$homeless" || fail "a missing home is not named: $homeless"
[ ! -e "$work/gone" ] || fail "the launcher made the missing home: $(find "$work/gone")"
[ -z "$(ls -A "$work/stranger-tmp" | grep -v -x 'runtime-[a-z0-9]*')" ] || fail "the homeless run left files: $(ls -A "$work/stranger-tmp")"

# A show ended by a signal to the launcher, as a screen saver host or a session ends it: the
# player ends with it and the run's folder goes.
private=$(cd "$fresh/tmp" && pwd -P)
env -i HOME="$fresh/home" TMPDIR="$fresh/tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
  SDL_AUDIODRIVER=dummy "$fresh/albums/Demo Album.exe" &
launcher=$!
shown=no
for _ in $(seq 1 150); do
  if [ -n "$(find "$fresh/tmp" -path "*/RGWSVLB72A/ResultPicture/*" -type f 2>/dev/null | head -1)" ]; then shown=yes; break; fi
  sleep 0.2
done
[ $shown = yes ] || { kill -KILL $launcher; fail "the show extracted nothing"; }
kill -TERM $launcher
set +e
wait $launcher
set -e
# The player's processes, found through /proc (a base system need not have procps).
players() {
  local entry command
  for entry in /proc/[0-9]*; do
    command=$({ tr '\0' ' ' <"$entry/cmdline"; } 2>/dev/null) || continue
    case $command in "$private"/quoralis-*/RGWSVLB72A/vistaro" "*) echo "${entry#/proc/}" ;; esac
  done
}
for _ in $(seq 1 50); do
  [ -n "$(players)" ] || break
  sleep 0.2
done
left=$(players)
if [ -n "$left" ]; then
  kill -KILL $left 2>/dev/null || true
  fail "the player outlived the launcher's end"
fi
[ -z "$(run_folders)" ] || fail "a signalled show left files: $(run_folders)"
echo "exe album: played and recorded; a signalled show ended cleanly"
