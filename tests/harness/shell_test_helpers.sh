# Shared by the harness's shell tests, which include it: the failures noted
# against the case that runs (each test keeps its case's name in `case`), and
# the bounded polling its checks wait with.

failures=0
fail() {
    echo "FAIL: $case: $*"
    failures=$((failures + 1))
}

# Polls for up to ten seconds; true when the command succeeded.
within() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The test's status: true when no case failed.
all_passed() {
    [ "$failures" -eq 0 ]
}
