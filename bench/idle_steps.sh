# What the benchmarks of the real window under Xvfb share: when a process
# is idle, its CPU time and its peak memory. Sourced, not run.
#
# Idle: the window is shown and for 0.6 s the process was never seen
# runnable and used no more CPU than a blinking caret does (under 30 ms in
# any 50 ms); the time to idle is when it was last busy.

tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo -1; }
# Runnable: working, or waiting for a core on a busy machine.
runnable() { [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" = R ]; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
# The peak starts again from what the process holds now.
reset_peak() { echo 5 >"/proc/$1/clear_refs"; }
now_ms() { date +%s%3N; }

# Waits until pid is idle; prints the milliseconds from $2 to its last CPU
# use, or -1 when it was not idle within $3 seconds (default 600).
wait_idle() {
  local pid=$1 start=$2 limit=${3:-600} last_ticks=-2 last_change quiet_since ticks t
  last_change=$(now_ms)
  quiet_since=$last_change
  while :; do
    sleep 0.05
    ticks=$(cpu_ticks "$pid")
    t=$(now_ms)
    [ "$ticks" = -1 ] && { echo "Prozess $pid endete" >&2; return 1; }
    if [ "$last_ticks" -lt 0 ] || [ $((ticks - last_ticks)) -ge $((3 * tick / 100)) ] || runnable "$pid"; then
      last_change=$t
      quiet_since=$t
    fi
    last_ticks=$ticks
    if [ $((t - quiet_since)) -ge 600 ] && xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
      echo $((last_change - start))
      return 0
    fi
    [ $((t - start)) -gt $((limit * 1000)) ] && { echo -1; return 0; }
  done
}
