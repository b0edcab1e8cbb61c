#!/bin/sh
# A DOS program that does nothing, run through the shell (DOSBox started
# headless for the command, its output and exit code brought back) beside
# DOSBox run by hand on the same program with the same settings. The ratio
# is the shell's overhead. Skips when dosbox or nasm is not installed.
# Usage: bench/dosbox.sh SHELL
set -eu
shell=$(realpath "${1:?usage: bench/dosbox.sh SHELL}")
. "$(dirname "$0")/lib.sh"
runs=${RUNS:-5}

echo "== a DOS program that does nothing, start to exit (best of $runs)"
for tool in dosbox nasm; do
    command -v $tool >/dev/null || { echo "skipped: $tool not installed (apt-get install $tool)"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c" "$work/tmp"
printf 'org 100h\nmov ax, 4C00h\nint 21h\n' > "$work/nop.asm"
nasm -f bin -o "$work/c/NOP.COM" "$work/nop.asm"
# The settings the shell gives DOSBox (src/dos/host/dosbox.cpp).
cat > "$work/dosbox.conf" <<'CONF'
[sdl]
fullscreen=false
output=surface
[render]
frameskip=0
[cpu]
core=auto
cycles=max
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[sblaster]
sbtype=none
oplmode=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[ipx]
ipx=false
CONF
dosbox=$(command -v dosbox)

byshell() {
    (cd "$work/c" && echo nop | env -i DOSDRIVES="C:$work/c" TMPDIR="$work/tmp" \
        DOSBOX="$dosbox" "$shell" >/dev/null 2>&1)
}
byhand() {
    env -i HOME="$work/tmp" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$dosbox" \
        -conf "$work/dosbox.conf" -c "mount c \"$work/c\"" -c 'C:\NOP.COM' -c exit \
        >/dev/null 2>&1
}
shell_us=$(best byshell)
hand_us=$(best byhand)
printf '%-28s %8s ms\n' "shell: nop" "$(ms "$shell_us")"
printf '%-28s %8s ms\n' "dosbox by hand" "$(ms "$hand_us")"
echo "shell / by hand: $(ratio "$shell_us" "$hand_us")"
