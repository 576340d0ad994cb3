series{ title="From the data metafile" start=1990.jan period=12 }
lnt{ }
