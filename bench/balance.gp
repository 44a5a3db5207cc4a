# The player's share of rounds won against clicks a second: one panel per
# strategy, one curve per level, bars for the 95 % intervals.
#   gnuplot -e "csv='build-bench/balance.csv'; png='docs/balance.png'" bench/balance.gp
set terminal pngcairo size 1200,430 font "DejaVu Sans,11"
set output png
set datafile separator ","
set multiplot layout 1,3 title "Quintap: rounds the player wins, by clicking speed, level and strategy (modelled players)" font ",13"
set xrange [1.8:8.2]
set yrange [-3:103]
set xtics 1
set ytics 0, 20, 100
set mytics 2
set grid xtics ytics mytics lc rgb "#dddddd"
set xlabel "clicks a second (mean)"
set key bottom right title "level"
set style line 1 lc rgb "#1b9e77" lw 2 pt 7 ps 0.7
set style line 2 lc rgb "#d95f02" lw 2 pt 5 ps 0.7
set style line 3 lc rgb "#7570b3" lw 2 pt 9 ps 0.9
array strategies[3] = ["one line", "fewest clicks", "fewest + retake"]
array levels[3] = ["Beginner", "Normal", "Expert"]
pick(l, s, col) = (strcol(1) eq levels[l] && strcol(2) eq strategies[s]) ? column(col) : NaN
do for [s = 1:3] {
  set title "strategy: ".strategies[s]
  if (s == 1) { set ylabel "rounds won (%)" } else { unset ylabel }
  plot for [l = 1:3] csv skip 1 using 3:(pick(l, s, 6)):(pick(l, s, 7)):(pick(l, s, 8)) \
       with yerrorlines ls l title levels[l]
}
unset multiplot
