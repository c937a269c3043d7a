// The expression service's financial functions: annuities at a fixed rate and depreciation.
// `due` is 0 for payments at the end of each period, 1 for payments at the start. Arguments
// that have no answer raise the runtime's "Invalid procedure call" (5).
#pragma once

namespace jetsql::finance {

double FV(double rate, double periods, double payment, double present, int due);
double PV(double rate, double periods, double payment, double future, int due);
double Pmt(double rate, double periods, double present, double future, int due);
double NPer(double rate, double payment, double present, double future, int due);
double IPmt(double rate, double period, double periods, double present, double future, int due);
double PPmt(double rate, double period, double periods, double present, double future, int due);
double Rate(double periods, double payment, double present, double future, int due, double guess);
double SLN(double cost, double salvage, double life);
double SYD(double cost, double salvage, double life, double period);
double DDB(double cost, double salvage, double life, double period, double factor);

}  // namespace jetsql::finance
