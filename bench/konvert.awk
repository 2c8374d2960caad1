# The conversion of rte-konvert in awk, as the yardstick for its speed:
#   LC_ALL=C mawk -f konvert.awk EINGABE > AUSGABE
# LC_ALL=C makes the comparison below byte-wise, as rte-konvert compares.
# Unlike rte-konvert it does not end the text at a NUL byte; the benchmark
# file has none.
BEGIN { FS = "|"; RS = "\r\n|\r|\n"; ORS = "\r\n" }

# Empty, a single blank, or a control character first: not converted.
$0 <= " " { next }

# At least 13 "|": the first 13 fields; whatever follows is dropped.
NF > 13 {
    print $1 "|" $2 "|" $3 "|-|" $4 "|" $5 "|" $6 "|" $7 "|" $8 "|" $9 "|" $10 "|" $11 "|" $12 "|" $13 "|-|"
    next
}

# Fewer: a field counts only when a "|" ends it, the rest stays empty.
{
    line = ""
    for (i = 1; i <= 13; i++) {
        line = line (i < NF ? $i : "") "|"
        if (i == 3)
            line = line "-|"
    }
    print line "-|"
}
