/*
 * Computes loan, savings and depreciation figures as pure functions of their arguments. The
 * annuity functions all solve one balance equation, present * growth + payments + future = 0, each
 * for a different unknown, so money paid out and money received have opposite signs. IPmt and PPmt
 * split the payment Pmt finds, and Rate searches for its answer step by step.
 */
#include "jetsql/finance.h"

#include <algorithm>
#include <cmath>

#include "vb/error.h"

namespace jetsql::finance {

namespace {

[[noreturn]] void invalid() {
  throw vb::RuntimeError(vb::InvalidProcedureCall);
}

// Catches what the formulas cannot rule out beforehand, such as an overflowing power or a division
// by zero, so that no infinity or NaN is returned.
double checked(double x) {
  if (!std::isfinite(x)) invalid();
  return x;
}

// (1 + r)^n - 1 over r: what one payment a period grows to over n periods (n when r is 0).
double annuity(double rate, double periods) {
  // The formula would be 0/0 here. For other rates, 2 periods at 0.1 give (1.21 - 1) / 0.1 = 2.1.
  if (rate == 0) return periods;
  return (std::pow(1 + rate, periods) - 1) / rate;
}

}  // namespace

double FV(double rate, double periods, double payment, double present, int due) {
  const double growth = std::pow(1 + rate, periods);
  return checked(-(present * growth + payment * (1 + rate * due) * annuity(rate, periods)));
}

double PV(double rate, double periods, double payment, double future, int due) {
  const double growth = std::pow(1 + rate, periods);
  return checked(-(future + payment * (1 + rate * due) * annuity(rate, periods)) / growth);
}

double Pmt(double rate, double periods, double present, double future, int due) {
  if (periods == 0) invalid();
  const double growth = std::pow(1 + rate, periods);
  return checked(-(future + present * growth) / ((1 + rate * due) * annuity(rate, periods)));
}

double NPer(double rate, double payment, double present, double future, int due) {
  if (rate == 0) {
    if (payment == 0) invalid();
    return checked(-(present + future) / payment);
  }
  const double paid = payment * (1 + rate * due);
  // This is (1 + rate)^n. With rate 0.1, payment -576.19 and present 1000 it is -576.19 / -476.19
  // = 1.21, so n is 2.
  const double ratio = (paid - future * rate) / (paid + present * rate);
  if (ratio <= 0 || rate <= -1) invalid();
  return checked(std::log(ratio) / std::log(1 + rate));
}

double IPmt(double rate, double period, double periods, double present, double future, int due) {
  if (period < 1 || period > periods) invalid();
  if (due == 1 && period == 1) return 0;
  const double payment = Pmt(rate, periods, present, future, due);
  // The interest on the balance left after the previous period.
  double interest = FV(rate, period - 1, payment, present, due) * rate;
  // A payment at the start has already lowered the balance, so the interest is taken back one
  // period.
  if (due == 1) interest /= 1 + rate;
  return checked(interest);
}

double PPmt(double rate, double period, double periods, double present, double future, int due) {
  return Pmt(rate, periods, present, future, due) - IPmt(rate, period, periods, present, future, due);
}

double Rate(double periods, double payment, double present, double future, int due, double guess) {
  if (periods <= 0) invalid();
  // Newton's method on the balance left at the end; no answer within 40 steps is an error.
  auto balance = [&](double r) {
    return present * std::pow(1 + r, periods) + payment * (1 + r * due) * annuity(r, periods) + future;
  };
  double r = guess;
  for (int step = 0; step < 40; ++step) {
    // The step grows with the rate but has a floor, so the slope can still be measured near 0.
    const double h = std::max(1e-7, std::fabs(r) * 1e-7);
    const double f = balance(r);
    const double slope = (balance(r + h) - balance(r - h)) / (2 * h);
    if (!std::isfinite(f) || !std::isfinite(slope) || slope == 0) invalid();
    const double next = r - f / slope;
    if (std::fabs(next - r) < 1e-7) return next;
    r = next;
  }
  invalid();
}

double SLN(double cost, double salvage, double life) {
  if (life == 0) invalid();
  return (cost - salvage) / life;
}

double SYD(double cost, double salvage, double life, double period) {
  if (life < 1 || period < 1 || period > life) invalid();
  // Cost 1000, salvage 100 and life 3 give 450, 300 and 150.
  return (cost - salvage) * (life - period + 1) * 2 / (life * (life + 1));
}

double DDB(double cost, double salvage, double life, double period, double factor) {
  if (cost < 0 || salvage < 0 || life < 1 || period < 1 || period > life || factor <= 0) invalid();
  // Capped so that the power below has no negative base when the factor exceeds the life.
  const double rate = std::min(1.0, factor / life);
  const double before = cost * std::pow(1 - rate, period - 1);  // book value at the period's start
  // Stops at the salvage value: 1000 down to 100 over 5 periods at factor 2 leaves 129.6 before
  // the last, which takes 29.6 and not 51.84.
  return std::max(0.0, std::min(before * rate, before - salvage));
}

}  // namespace jetsql::finance
