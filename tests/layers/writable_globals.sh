#!/usr/bin/env bash
# Every writable variable with static storage in the layers' objects lives in a state file
# (<subsystem>_state.cpp, whose reset start-up and reset_program run), or stands in the list of
# exceptions with its reason. Anything else would keep what one run left to the next.
#
# writable_globals.sh <nm> <list of exceptions> <static library>...
#
# A line of the list: <object> | <variable as nm -C names it> | <reason>, where the reason is
#   reset <function>   the module keeps it to itself and <function>, defined in the same object,
#                      is called by a state file;
#   scratch: <why>     it holds nothing from one call to the next;
#   cache: <why>       it holds constant data once made.
set -euo pipefail

nm=$1
list=$2
shift 2

# nm's System V form names the section of every symbol: what stays writable after loading is
# .data and .bss (also thread-local and common), not .data.rel.ro.
problems=$("$nm" -A -C -f sysv "$@" | awk -v list="$list" '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function replace_all(s, from, to,    out, i) {
    out = ""
    while ((i = index(s, from)) > 0) { out = out substr(s, 1, i - 1) to; s = substr(s, i + length(from)) }
    return out s
}
function readable(s) {
    s = replace_all(s, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string")
    return replace_all(s, "[abi:cxx11]", "")
}
# A function symbol without its parameters: "dos::reset_dos_state()" -> "dos::reset_dos_state".
function function_name(s,    i) {
    s = replace_all(s, "(anonymous namespace)", "@anonymous@")
    if ((i = index(s, "(")) > 0) s = substr(s, 1, i - 1)
    return replace_all(s, "@anonymous@", "(anonymous namespace)")
}
function is_state(object) { return object ~ /_state\.cpp\.o$/ }
# What the compiler and the sanitizers make, not the program.
function is_machinery(name) {
    return name ~ /^(guard variable for|vtable for|VTT for|construction vtable for|typeinfo for|typeinfo name for) / ||
           name ~ /^DW\.ref\./ || name ~ /^__+(odr_)?asan/ || name ~ /^__(ubsan|sancov)/ || name ~ /^\.L/ ||
           name == "std::__ioinit"
}
BEGIN {
    FS = "|"
    line_number = 0
    while ((getline line < list) > 0) {
        ++line_number
        if (line ~ /^[ \t]*(#|$)/) continue
        n = split(line, f, "|")
        if (n != 3) { print "  " list ":" line_number ": not <object> | <variable> | <reason>"; continue }
        key = trim(f[1]) SUBSEP trim(f[2])
        reason = trim(f[3])
        if (reason ~ /^reset [^ ]+$/) reset_of[key] = substr(reason, 7)
        else if (reason !~ /^(scratch|cache): ./) {
            print "  " list ":" line_number ": the reason is reset <function>, scratch: <why> or cache: <why>"
            continue
        }
        allowed[key] = line_number
    }
}
NF >= 7 {
    section = trim($NF); letter = trim($(NF - 4))
    head = $1
    for (i = 2; i <= NF - 6; ++i) head = head "|" $i
    at = index(head, ".a:")
    if (at == 0) next
    archive = substr(head, 1, at + 1); sub(/.*\//, "", archive)
    rest = substr(head, at + 3)
    at = index(rest, ":")
    object = substr(rest, 1, at - 1)
    name = readable(trim(substr(rest, at + 1)))

    if (letter == "U") {
        if (is_state(object)) called[function_name(name)] = 1
        next
    }
    if (section ~ /^\.text/) {
        defined[object SUBSEP function_name(name)] = 1
        if (is_state(object) && function_name(name) ~ /(^|::)reset_([a-z_]*_)?state$/)
            state_reset[archive] = substr(object, 1, length(object) - 2) ", " function_name(name) "()"
        next
    }
    writable = (section ~ /^\.(data|bss|tdata|tbss)(\.|$)/ && section !~ /^\.data\.rel\.ro(\.|$)/) || section == "*COM*"
    if (!writable || is_machinery(name) || is_state(object)) next
    variable[object SUBSEP name] = archive
}
END {
    for (key in variable) {
        split(key, k, SUBSEP)
        where = variable[key] "(" k[1] "): " k[2]
        if (!(key in allowed)) {
            goes = (variable[key] in state_reset) ? state_reset[variable[key]] : "its subsystem'"'"'s state file and reset"
            print "  " where "  ->  " goes
            continue
        }
        used[key] = 1
        if (!(key in reset_of)) continue
        reset = reset_of[key]
        if (!((k[1] SUBSEP reset) in defined)) print "  " where ": " reset " is not defined in " k[1]
        else if (!(reset in called)) print "  " where ": no state file calls " reset
    }
    for (key in allowed)
        if (!(key in used)) {
            split(key, k, SUBSEP)
            print "  " list ":" allowed[key] ": " k[1] " has no writable " k[2] " (remove the line)"
        }
}
' | sort)

if [ -n "$problems" ]; then
    cat >&2 <<EOF
Writable globals outside the state files (start-up and reset_program would leave them as the last
run left them), or a wrong line in the list of exceptions:

$problems

Define each in its subsystem's state file (<subsystem>_state.cpp, or platform/platform_state.cpp),
give it its start value in that file's reset and add it to GLOBALS in
tests/app/reset_program.test.cpp. A scratch buffer, a cache of constant data, or a module's own
state reset by a function that its state file calls, goes instead into
$list with its reason.
EOF
    exit 1
fi
