series{ start=1990.jan file="free_gap.dat" format="free" }
