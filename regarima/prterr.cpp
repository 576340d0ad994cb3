/*
 * Turns the error code left in cmdldt.ierr by an estimation into messages, and ends the run for
 * the codes that make its results unusable. prterr picks a branch by the code, builds the text in
 * a msg and sends the same lines to the main output and the error file, while scrsum puts a short
 * pointer on the screen; the two iteration-limit codes go to itrerr, which writes its own text to
 * the screen as well. A unit number of 0 silences a destination, which is how automatic modelling
 * (laut) is kept quiet in most places. The run is ended only after the messages are written.
 */
#include "regarima/prterr.h"

#include "io/log.h"
#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "tables/matrix.h"
#include "tables/titles.h"
#include "util/chol.h"
#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"
#include "util/output.h"

namespace tvka {

namespace {

// One message of several lines, as written to each of its places.
struct msg {
  // The longest message built below takes six lines, that for a series annihilated by
  // differencing. A message that needs more than eight has to be split, as itrerr does.
  static constexpr i32 cap = 8;
  fline l[cap];
  i32 n = 0;
  msg& add(const char* s) {
    // Stops before the write, since line n would lie past the end of l.
    if (n >= cap) interr("estimation error message of too many lines");
    l[n++].clear().a(s);
    return *this;
  }
  // The line most recently added, so that names and numbers can be appended to it. At least one
  // add must come first: with n at 0 the index would be -1.
  fline& last() { return l[n - 1]; }
  // To the screen, the main output or the error file (none when u <= 0);
  // the error file's section heading is the caller's.
  void put(i32 u) const {
    for (i32 k = 0; k < n; ++k) msgrec(u, l[k], false);
  }
  // To the error file, after its section heading.
  void err() const {
    for (i32 k = 0; k < n; ++k) errfil(l[k].b, l[k].n);
  }
};

void scrsum() {
  scrlin("", 0);
  scrlin(" Error(s) found while estimating the regARIMA model.");
  // The screen gets only a summary; the details stay in the file named here, the output name
  // followed by .err.
  fline l;
  l.a(" For more details, check the error file (").fn(cstdc.outfil.data(), cstdc.outfil.used());
  l.a(".err).");
  scrlin(l.b, l.n);
  scrlin("", 0);
}

// The closing note of an error or a warning met during sliding spans or a
// history run, to the main output.
void pasnot(bool lerr, bool laut) {
  if (laut) return;
  if (hiddn.issap == 2) {
    out(lerr ? "         This error occurred during the sliding spans analysis."
             : "          This warning occurred during the sliding spansanalysis.");
    blank();
  } else if (hiddn.irev == 4) {
    out(lerr ? "         This error occurred during the history analysis."
             : "          This warning occurred during the history analysis.");
    blank();
  }
}

// A row of stars after an empty line, to the main output or the error file
// (none when u <= 0); the error file's section heading is the caller's.
void stars(i32 u) {
  fline l;
  // One blank and 71 stars, a row 72 columns wide.
  l.a(" ").ch('*', 71);
  msgrec(u, "", 0, false);
  msgrec(u, l, false);
}

}  // namespace

void itrerr(const char* lim, bool laut, i32 issap, i32 irev, i32 limlen) {
  const i32 out = laut ? 0 : units.unout;
  // With laut both this unit and the main output become 0, so the writes below need no test of
  // their own and only the error file gets text.
  const i32 scr = laut ? 0 : cstdio.unscr;
  const i32 err = units.unerr;
  // Must come before the first write to err: stars and msg::put go through msgrec, which leaves
  // the section heading to the caller.
  if (err > 0) errhdr();
  stars(out);
  stars(err);
  msg m;
  m.add("").add(" ERROR: Estimation failed to converge -- maximum ");
  // Exactly limlen characters are copied, so the length passed must match the text: 10 for
  // "iterations", 20 for "function evaluations".
  m.last().a(lim, limlen);
  const bool pass = issap == 2 || irev == 4;
  if (issap == 2) {
    // No full stop here, because the sentence goes on in the next line; outside such a pass it
    // ends with "reached."
    m.last().a(" reached");
    m.add("        during sliding spans analysis.");
  } else if (irev == 4) {
    m.last().a(" reached");
    m.add("        during history analysis.");
  } else {
    m.last().a(" reached.");
  }
  m.put(scr);
  m.put(out);
  m.put(err);
  // Announces output that follows this report, so it is left out for sliding spans and history
  // passes and in automatic modelling.
  if (!laut && !pass) {
    msgrec(out, "", 0);
    msgrec(out, "        Parameter values and log likelihood at last iteration follow.");
    msgrec(out, "", 0);
    msgrec(out, "", 0);
  }
  msg r;
  r.add("        Rerun program trying one of the following:");
  r.add("          (1) Allow more iterations (set a larger value of maxiter).");
  r.put(out);
  r.put(err);
  // Automatic modelling gets shorter advice, without the suggestion about initial values, and
  // returns here after closing the error file's block with its own row of stars.
  if (laut) {
    errfil("          (2) Try a different model.");
    errfil(" See Section 5 of the Tavisk Reference Manual for more discussion.");
    stars(err);
    return;
  }
  msg t;
  // A pass over part of the series can reuse the coefficients of the full-series fit; a plain run
  // is told to restart from the values printed after this message.
  if (pass) {
    t.add("          (2) Fix the values of the ARMA coefficients to those obtained ");
    t.add("              while estimating the full series (set fixmdl=yes)");
  } else {
    t.add("          (2) Use initial values for ARMA parameters as given below.");
  }
  t.add("          (3) Try a different model.");
  t.add(" See Section 5 of the Tavisk Reference Manual for more discussion.");
  t.put(out);
  t.put(err);
  stars(out);
  stars(err);
}

void prterr(i32 nefobs, bool laut) {
  const i32 out = laut ? 0 : units.unout;
  const i32 ierr = cmdldt.ierr;
  // Set by the singular matrix, tolerance and annihilated series branches; acted on at the very
  // end.
  bool lend = false;
  if (ierr == PSCNCV || ierr < 0) {
    // The one branch that changes the estimation's results: it marks the fit as not converged and
    // clears the variance. Negative codes are handled here too.
    cmdldt.lconv = false;
    cmdldt.var = 0.0;
    msg m;
    if (hiddn.issap == 2 || hiddn.irev == 4) {
      m.add("").add(" ERROR: Nonlinear estimation error with unknown cause during ");
      m.add(hiddn.issap == 2 ? "        sliding spans analysis." : "        revisions analysis.");
      if (units.unerr > 0) errhdr();
      scrsum();
      m.put(units.unout);
      m.err();
    } else {
      m.add("").add(" ERROR: Nonlinear estimation error with unknown cause.").add("");
      if (!laut) {
        scrsum();
        m.put(out);
      }
      m.err();
    }
  } else if (ierr == PSNGXX || ierr == PSNGID) {
    ftext<pcoltx> name;
    i32 nlen = 0;
    // The last column of [X:y] is the series itself and has no regressor name. With ncxy = 4,
    // columns 1 to 3 are looked up in coltxt, while 4, or an index below 1, is reported as "data".
    if (cmdldt.isingl >= 1 && cmdldt.isingl < cmdl.ncxy) {
      getstr(cmdl.coltxt, cmdl.coltpt, cmdl.ncoltl, cmdldt.isingl, name, nlen);
    } else {
      name.set("data");
      nlen = 4;
    }
    msg m;
    m.add("").add(" ERROR: Regression matrix singular because of ");
    m.last().a(name.data(), nlen).a(".");
    if (ierr == PSNGXX) {
      m.add("        Check regression model or change automatic outlier options");
      m.add("        i.e. method to addone or types to identify AO only.");
    } else {
      m.add("        Remove variable(s) from regression spec and try again.");
    }
    m.add("");
    if (!laut) {
      scrsum();
      m.put(out);
      // The matrix is printed for this singularity code only, and only if its table was requested;
      // the other code gets just the advice to remove variables.
      if (ierr == PSNGXX && ctbllg.prttab(tc_regression_rmx)) {
        if (rote.lacces) insmrk(out, tc_regression_rmx, true, false);
        const ftext<150> ttl = ftext<150>::of("Regression Matrix");
        // 17 is the length of "Regression Matrix" and must change with the title.
        prtshd(ttl, 17, armaxy.bgrxy, cmdl.sp, armaxy.nrxy, true);
        prtmtx(armaxy.bgrxy, cmdl.sp, cmdldt.xy.view(), armaxy.nrxy, cmdl.ncxy, lstwin(cmdl.coltxt),
               cmdl.coltpt.view(), cmdl.ncoltl);
        if (rote.lacces) insmrk(out, tc_regression_rmx, false, false);
      }
    }
    m.err();
    lend = true;
  } else if (ierr == PIMPIN) {
    if (units.unerr > 0) errhdr();
    scrsum();
    msg m;
    m.add("").add(" WARNING: Improper input parameters to the likelihoodminimization routine.");
    m.add("          Please send us the data and spec file that produced this");
    m.add("          message (").last().a(supeml).a(").");
    m.put(units.unout);
    m.err();
  } else if (ierr == PMXITR || ierr == PMXFEV) {
    if (units.unerr > 0) errhdr();
    if (ierr == PMXITR)
      itrerr("iterations", laut, hiddn.issap, hiddn.irev, 10);
    else
      itrerr("function evaluations", laut, hiddn.issap, hiddn.irev, 20);
  } else if (ierr == PFTOL || ierr == PXTOL || ierr == PGTOL) {
    msg m;
    m.add("").add(" WARNING: Estimation was terminated because no further improvement in");
    m.add("          the likelihood was possible.  Check iteration output to ");
    m.add("          confirm that model estimation really converged.");
    if (!laut) {
      scrsum();
      m.put(out);
    }
    m.err();
    // The specific reason is given only when lprtpm is set; otherwise two empty lines close the
    // warning in each place.
    if (cmdl.lprtpm) {
      msg d;
      if (ierr == PFTOL) {
        d.add("          Convergence tolerance on the likelihood is too strict.").add("");
      } else if (ierr == PXTOL) {
        d.add("").add(" WARNING: Convergence tolerance for the relative difference in the");
        d.add("          parameter estimates is too strict.");
      } else {
        if (units.unerr > 0) errhdr();
        d.add("").add("          Cosine of the angle between the vector of expected values and ");
        d.add("          any column of the jacobian is too small.").add("");
      }
      if (!laut) {
        scrsum();
        d.put(out);
      }
      d.err();
    } else {
      msgrec(out, "", 0);
      msgrec(out, "", 0);
      errfil("", 0);
      errfil("", 0);
    }
    pasnot(false, laut);
  } else if (ierr == PTOLMP) {
    if (units.unerr > 0) errhdr();
    msg m;
    m.add("").add(" ERROR: Convergence tolerance must be set larger than machine");
    // The smallest usable tolerance is 2 / nefobs times the machine precision, so it shrinks as
    // the series grows: with 100 observations and a precision of about 2.2E-16 it is about
    // 4.4E-18. This is the only use of nefobs, which must not be zero here.
    m.add("precision").last().e(25, 14, 2.0 / nefobs * dpmpar(1)).a(".");
    m.add("");
    if (!laut) {
      scrsum();
      m.put(out);
    }
    m.err();
    pasnot(true, laut);
    lend = true;
  } else if (ierr == PDEVMP || ierr == PCOVSG || ierr == PDIFAN) {
    if (units.unerr > 0) errhdr();
    msg m;
    m.add("");
    // Three codes share this branch, but only PDIFAN is an error. The first two are warnings after
    // which the run goes on, so the flag for pasnot and lend are both taken from the test for
    // PDIFAN.
    if (ierr == PDEVMP) {
      m.add(" WARNING: Deviance was less than machine precision so could not");
      m.add("          calculate the relative deviance.").add("");
    } else if (ierr == PCOVSG) {
      m.add(" WARNING: The covariance matrix of the ARMA parameters is singular,");
      m.add("          so the standard errors and the correlation matrix of the ARMA");
      m.add("          parameters will not be printed out.").add("");
    } else {
      m.add(" ERROR: Differencing has annihilated the series.");
      m.add("        Check the model specified in the arima spec, set or change");
      m.add("        the possible differencing orders (if using the automdl spec), or");
      m.add("        change the models specified in the automatic model file");
      m.add("        (if using the pickmdl spec).");
    }
    if (!laut) {
      scrsum();
      m.put(out);
    }
    m.err();
    pasnot(ierr == PDIFAN, laut);
    lend = ierr == PDIFAN;
  }
  // Comes last so that the messages are already written. In automatic modelling control returns to
  // the caller instead, with cmdldt.ierr still holding the code.
  if (lend && !laut) abend();
}

}  // namespace tvka
