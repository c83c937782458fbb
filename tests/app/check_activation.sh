#!/bin/sh
# Runs the activation tests of TESTS (app_tests: ActivationTest.cpp), or another
# suite of a test executable (placement, focus), repeatedly on the xcb
# platform against an X server (Xvfb) and a window manager (openbox) of the
# check's own, both ended on every way out: the activation and focus they
# test depend on timing.
#
# The tests start only once the server answers (xdpyinfo) and openbox
# manages its screen (it has named itself on the root window). Where the
# server or openbox does not come up, both are started again, up to three
# times in all; then the check fails with both logs. A failure after that
# is the tests' own; a server or window manager that ends during the tests
# is reported as such.
#
# Usage: check_activation.sh TESTS OUT_DIR [REPEATS] [SUITE]
# SUITE: the test suite to run (ActivationTest unless given).
# Exits 77 (skipped) when Xvfb, openbox, xdpyinfo or xprop is missing
# (scripts/setup-debian.sh installs them).
set -u
tests=$1
out=$2
repeats=${3:-10}
suite=${4:-ActivationTest}
attempts=3

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in Xvfb openbox xdpyinfo xprop timeout; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup-debian.sh installs it)"
done

rm -rf "$out"
mkdir -p "$out"
: >"$out/xvfb.log"
: >"$out/openbox.log"

xvfb=
wm=
run=
display=
why=

# Ends process $1 (if any) and waits for it: TERM, then KILL after 5 s. A
# server so ended has removed its lock file and socket.
end() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null
    i=0
    while kill -0 "$1" 2>/dev/null; do
        i=$((i + 1))
        if [ $i -gt 50 ]; then
            kill -9 "$1" 2>/dev/null
            break
        fi
        sleep 0.1
    done
    wait "$1" 2>/dev/null
}

stop_environment() {
    end "$wm"
    wm=
    end "$xvfb"
    xvfb=
}

show_logs() {
    for log in xvfb openbox; do
        echo "--- $log.log:"
        cat "$out/$log.log"
    done
}

trap 'end "$run"; stop_environment' EXIT
trap 'exit 1' INT TERM HUP

# Runs a command every 0.1 s until it succeeds; fails (why saying so) once
# process $3, named $2, has ended or $1 seconds have passed. The step is
# timed by the clock, not counted in tries, and the commands that ask the
# server bound each ask by the time the step has left (probe_time): a
# server that accepts a connection and then answers nothing ends the step
# on time, within a second of it.
deadline=0
wait_for() {
    seconds=$1
    name=$2
    pid=$3
    shift 3
    deadline=$(($(date +%s) + seconds))
    until "$@" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            why="$name ended"
            return 1
        fi
        if [ "$(date +%s)" -ge "$deadline" ]; then
            why="$name was not ready after $seconds s"
            return 1
        fi
        sleep 0.1
    done
}

# The seconds an ask of the server may take: the time the step has left,
# at least 1 (timeout takes 0 as no limit).
probe_time() {
    left=$((deadline - $(date +%s)))
    [ "$left" -ge 1 ] || left=1
    echo "$left"
}

# Whether the server of display $1 answers.
server_answers() {
    timeout "$(probe_time)" xdpyinfo -display "$1"
}

# Whether openbox manages the screen of display $1: the root window names
# its check window, and that window names openbox.
openbox_manages() {
    check=$(timeout "$(probe_time)" xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK) || return 1
    check=${check##* }  # "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x..."
    case $check in 0x*) ;; *) return 1 ;; esac
    timeout "$(probe_time)" xprop -display "$1" -id "$check" _NET_WM_NAME | grep -q '"Openbox"'
}

# Starts the server and openbox; fails (why saying so) where either does not
# come up within 10 s.
start_environment() {
    echo "--- attempt $1" >>"$out/xvfb.log"
    echo "--- attempt $1" >>"$out/openbox.log"
    rm -f "$out/display"
    # -displayfd: the server takes the first free display number itself, so
    # that no other server can take the same between a choice and the start,
    # and writes it once it listens. -noreset: the server does not reset when
    # its last client (the probe below) leaves.
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$out/display" >>"$out/xvfb.log" 2>&1 &
    xvfb=$!
    wait_for 10 Xvfb "$xvfb" test -s "$out/display" || return 1
    display=":$(head -n 1 "$out/display")"
    wait_for 10 "Xvfb on $display" "$xvfb" server_answers "$display" || return 1
    DISPLAY=$display openbox --sm-disable >>"$out/openbox.log" 2>&1 &
    wm=$!
    wait_for 10 "openbox on $display" "$wm" openbox_manages "$display"
}

attempt=1
until start_environment $attempt; do
    echo "attempt $attempt of $attempts to start Xvfb and openbox failed: $why"
    stop_environment
    if [ $attempt -ge $attempts ]; then
        show_logs
        fail "Xvfb and openbox did not start in $attempts attempts ($why); no test ran"
    fi
    attempt=$((attempt + 1))
done
DISPLAY=$display
export DISPLAY

# In a sanitizer build: what the xcb platform's libraries never free is theirs.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/xcb_lsan.supp:print_suppressions=0"
export LSAN_OPTIONS
# The keyboard library of xcb copies names with strndup from buffers that
# end at the given length without a NUL, which C allows and AddressSanitizer's
# strict string checks report: they are off for this run.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    export ASAN_OPTIONS
fi
# In the background, so that a signal ends the check (and, through the exit
# trap, the tests) at once.
# The tests' files go to a folder of the check's own (ActivationTest.cpp).
TLRX_ACTIVATION_FILES="$out/files" QT_QPA_PLATFORM=xcb "$tests" --gtest_filter="$suite.*" \
    --gtest_repeat="$repeats" >"$out/tests.log" 2>&1 &
run=$!
wait $run
status=$?
run=
failed=$(grep -c "^\[  FAILED  \] $suite\.[A-Za-z]* (" "$out/tests.log")
ran=$(grep -c "^\[ RUN      \] $suite\." "$out/tests.log")
lost=
kill -0 "$xvfb" 2>/dev/null || lost="Xvfb"
kill -0 "$wm" 2>/dev/null || lost="${lost:+$lost and }openbox"
if [ -n "$lost" ]; then
    cat "$out/tests.log"
    show_logs
    fail "$lost ended during the tests ($failed of $ran $suite runs failed)"
fi
if [ $status -ne 0 ] || [ "$ran" -eq 0 ]; then
    cat "$out/tests.log"
    fail "$failed of $ran $suite runs failed"
fi
echo "$ran $suite runs passed on $DISPLAY with openbox (attempt $attempt of $attempts)"
