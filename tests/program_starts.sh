# Sourced by the install and package tests. program_starts PROGRAM FOLDER:
# starts the program offscreen from the root folder, with settings and a
# record of its own in FOLDER, waits for its first frame, however long the
# machine takes, and stops it. Fails when the program ends before that frame.
program_starts() {
    (cd / && QT_QPA_PLATFORM=offscreen TALLOWBY_TIMINGS=1 XDG_CONFIG_HOME="$2/config" XDG_DATA_HOME="$2/data" \
        exec "$1" >"$2/started" 2>"$2/errors") &
    program=$!
    until grep -qx first-paint "$2/started"; do
        if ! kill -0 "$program" 2>/dev/null; then
            echo "$1 ended before its first frame:"
            cat "$2/errors"
            return 1
        fi
        sleep 0.2
    done
    kill "$program"
    wait "$program" || true
}
