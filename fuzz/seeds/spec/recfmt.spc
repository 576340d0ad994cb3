series{ file = "rec_6f12.dat" format = "(6f12.2)" start = 1990.1 period = 4 trimzero = no }
