series{ start=1990.jan file="rec_6f12.dat" format="(6f12.2)" }
