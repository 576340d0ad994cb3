# R's arima on the differenced, transformed series of each case of a table,
# from nine starts (the default CSS-ML, zeros, 0.1 in this program's signs,
# six random ones): the exact likelihood (method ML) or the conditional one
# (CSS).  One line per start: id, start, log likelihood, optim code, then
# the AR, seasonal AR, MA and seasonal MA coefficients in this program's
# signs (the MA ones negated).
#   Rscript peer.R CASES.csv OUT [ids,...]
args <- commandArgs(TRUE)
work <- Sys.getenv("WORK", "/tmp/tvka-estmax")
cs <- read.csv(args[1], stringsAsFactors=FALSE)
if (length(args) > 2) cs <- cs[cs$id %in% as.integer(strsplit(args[3], ",")[[1]]), ]
idx <- rbind(read.table(file.path(work, "data", "index.txt")), read.table(file.path(work, "data", "index3.txt")),
             read.table(file.path(work, "data", "index4.txt")))
out <- file(args[2], "w")
set.seed(7)
for (i in seq_len(nrow(cs))) {
  k <- cs[i, ]
  s <- idx[idx$V1 == k$ser, 2][1]
  y <- scan(file.path(work, "data", paste0(k$ser, ".dat")), quiet=TRUE)
  if (k$tr == "log") y <- log(y)
  w <- y
  if (k$d > 0) w <- diff(w, differences=k$d)
  if (k$D > 0) w <- diff(w, lag=s, differences=k$D)
  np <- k$p + k$q + k$P + k$Q
  meth <- if (k$exact == "arma") "ML" else "CSS"
  nr <- 6
  starts <- list(NULL, "z", "p1")
  for (r in 1:nr) starts[[length(starts)+1]] <- "rand"
  for (j in seq_along(starts)) {
    st <- starts[[j]]
    init <- NULL
    if (!is.null(st)) {
      if (st == "z") init <- rep(0, np)
      if (st == "p1") init <- c(rep(0.1, k$p), rep(-0.1, k$q), rep(0.1, k$P), rep(-0.1, k$Q))
      if (st == "rand") init <- c(runif(k$p, -0.6, 0.6)/max(1,k$p), runif(k$q, -0.8, 0.8)/max(1,k$q), runif(k$P, -0.6, 0.6), runif(k$Q, -0.8, 0.8))
      if (k$const) init <- c(init, NA)
    }
    m <- if (is.null(st)) meth else meth
    f <- tryCatch(arima(w, order=c(k$p, 0, k$q), seasonal=list(order=c(k$P, 0, k$Q), period=s),
                        include.mean=k$const == 1, method=if (is.null(st) && meth == "ML") "CSS-ML" else meth,
                        init=init, optim.control=list(maxit=2000, reltol=1e-11)),
                  error=function(e) NULL)
    lab <- if (is.null(st)) "dflt" else st
    if (is.null(f)) { writeLines(sprintf("%d %s NA", k$id, lab), out); next }
    cf <- coef(f)
    ar <- if (k$p) cf[paste0("ar", 1:k$p)] else numeric(0)
    ma <- if (k$q) -cf[paste0("ma", 1:k$q)] else numeric(0)
    sar <- if (k$P) cf[paste0("sar", 1:k$P)] else numeric(0)
    sma <- if (k$Q) -cf[paste0("sma", 1:k$Q)] else numeric(0)
    writeLines(sprintf("%d %s %.10f %d | %s | %s | %s | %s", k$id, lab, f$loglik, f$code,
      paste(sprintf("%.12g", ar), collapse=" "), paste(sprintf("%.12g", sar), collapse=" "),
      paste(sprintf("%.12g", ma), collapse=" "), paste(sprintf("%.12g", sma), collapse=" ")), out)
  }
  flush(out)
}
close(out)
