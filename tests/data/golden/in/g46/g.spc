series{ file="gas417.dat" start=1956.nov period=12 }
automdl{ maxorder=(4,1) }
outlier{ }
