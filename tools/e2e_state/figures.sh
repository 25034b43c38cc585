# Shared by the measuring scripts: figures noted one a line in a folder,
# the median, min and max of each, and what a process has cost. Source it
# after setting `figures` to the folder.
#
#   Record METRIC VALUE   notes one value of a metric
#   Summary METRIC        prints "median | min | max", or "- | - | -" for none
#   RunNs PID             nanoseconds on the CPU of every thread of a process

Record() { echo "$2" >>"$figures/$1"; }

Summary() {
  [ -s "$figures/$1" ] || { printf -- "- | - | -"; return; }
  sort -n "$figures/$1" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s | %s | %s", m, v[1], v[NR] }'
}

RunNs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d", n }'; }
