# The series of table 4, a third held-out table, into $WORK/data (default
# /tmp/tvka-estmax) with their own index (index4.txt): the six sample series
# of the project (written by export.R, listed here again), the van drivers
# killed of R's Seatbelts, and six series simulated with other parameters
# and another seed than those of tables 1 to 3.
work <- Sys.getenv("WORK", "/tmp/tvka-estmax")
d <- file.path(work, "data"); dir.create(d, recursive=TRUE, showWarnings=FALSE)
ix <- file.path(d, "index4.txt")
unlink(ix)
w <- function(x, name) {
  writeLines(formatC(as.numeric(x), format="g", digits=10), file.path(d, paste0(name, ".dat")))
  cat(name, frequency(x), start(x)[1], start(x)[2], length(x), "\n", file=ix, append=TRUE)
}
old <- read.table(file.path(d, "index.txt"), stringsAsFactors=FALSE)
for (n in c("AirPassengers", "UKgas", "USAccDeaths", "ldeaths", "gas", "uscpi")) {
  r <- old[old$V1 == n, ]
  cat(n, r$V2, r$V3, r$V4, r$V5, "\n", file=ix, append=TRUE)
}
w(Seatbelts[, "VanKilled"], "sbvan")
pm <- function(a, b, s) { pa <- c(1, -a); pb <- rep(0, length(b)*s+1); pb[1] <- 1; if (length(b)) pb[s*(1:length(b))+1] <- -b
    r <- convolve(pa, rev(pb), type="open"); -r[-1] }
sim <- function(name, n, s, ar=numeric(0), ma=numeric(0), sar=numeric(0), sma=numeric(0), d=1, D=1, lvl=5) {
  mdl <- list(); if (length(ar)+length(sar)) mdl$ar <- pm(ar, sar, s)
  if (length(ma)+length(sma)) mdl$ma <- -pm(-ma, -sma, s)
  e <- arima.sim(mdl, n=n+50)[-(1:50)]
  y <- e
  if (D) for (k in 1:D) y <- diffinv(y, lag=s)[-(1:s)]
  if (d) for (k in 1:d) y <- diffinv(y)[-1]
  y <- y[1:n]; y <- (y - mean(y)) * (0.4 / sd(y)) + lvl
  w(ts(exp(y), start=c(1990,1), frequency=s), name)
}
set.seed(4346)
sim("simO", 180, 12, ar=c(0.5,-0.4,0.3), ma=c(0.4,-0.3,0.2), sma=c(0.5))
sim("simP", 132, 4, ar=c(-0.4), ma=c(0.7,0.2), sar=c(0.5), sma=c(0.4))
sim("simQ", 150, 12, ar=c(1.3,-0.6), ma=c(0.8), sar=c(0.3))
sim("simR", 100, 4, ma=c(0.3,0.3,0.3), sar=c(0.7), D=0)
sim("simS", 204, 12, ar=c(0.95), sma=c(0.6), d=0)
sim("simT", 160, 4, ar=c(0.2,0.5,-0.3), ma=c(-0.6), sma=c(0.9))
