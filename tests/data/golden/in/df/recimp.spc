series{ start=1990.jan file="rec_implied.dat" format="(12f6.2)" }
