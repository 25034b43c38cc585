# Shared by the measuring scripts: figures noted one a line in a folder,
# and the median, min and max of each. Source it after setting `figures`
# to the folder.
#
#   Record METRIC VALUE   notes one value of a metric
#   Summary METRIC        prints "median | min | max", or "- | - | -" for none

Record() { echo "$2" >>"$figures/$1"; }

Summary() {
  [ -s "$figures/$1" ] || { printf -- "- | - | -"; return; }
  sort -n "$figures/$1" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%s | %s | %s", m, v[1], v[NR] }'
}
