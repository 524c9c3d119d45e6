/*
 * Builds the error values of a residential computation and turns them into message text. Each
 * Report function starts from an empty value and sets only the fields of its own kind, so the kind
 * is read back from the fields that are not 0. The text tries guard, route exposure and negative
 * subtraction in that order before it looks at the code. Codes with a complete message return from
 * inside the switch, while the others share one closing passage.
 */
#include "tolv10/core/residential/computation_error.h"

#include "platform/core/numforms.h"
#include "tolv10/core/residential/population_names.h"

namespace tolv10 {

namespace {

// " record r1 refers to record r2 ... refers to record r5"
std::string ChainText(const std::array<int16_t, 5>& chain) {
  // All five entries are written whatever they hold, so an unset level would read "record 0". A
  // chain of 3, 7, 2, 9, 4 starts "record 3 refers to record 7".
  std::string s = "record " + std::to_string(chain[0]);
  for (std::size_t i = 1; i < chain.size(); ++i) s += " refers to record " + std::to_string(chain[i]);
  return s;
}

}  // namespace

ComputationError ReportComputationError(int16_t code) {
  ComputationError e;
  e.code = code;
  return e;
}

// The code is fixed at 9 because the text reads the population for that code alone.
ComputationError ReportPopulationError(int16_t population) {
  ComputationError e;
  e.code = 9;
  e.population = population;
  return e;
}

ComputationError ReportNestingError(int16_t code, const std::array<int16_t, 5>& chain) {
  ComputationError e;
  e.code = code;
  e.chain = chain;
  return e;
}

// The code stays 0, which isGuard() requires. An n of 0 would give a value that tests as no error.
ComputationError ReportGuardError(int16_t n) {
  ComputationError e;
  e.guard = n;
  return e;
}

ComputationError ReportNegativeSubtraction() {
  ComputationError e;
  e.negativeSubtraction = true;
  return e;
}

// The route doubles as the flag of this kind: with route 0 the value would test as no error,
// whatever the other fields hold.
ComputationError ReportUnsoundExposure(int16_t route, int16_t dayOfYear, int16_t kind, bool sum) {
  ComputationError e;
  e.unsoundRoute = route;
  e.unsoundDay = dayOfYear;
  e.unsoundKind = kind;
  e.unsoundSum = sum;
  return e;
}

std::string ComputationError::text(std::string_view agxPath, std::string_view who, std::string_view body) const {
  // Copied into a string because the concatenations below join strings, not views.
  const std::string path(agxPath);
  if (isGuard()) return "Error @ " + std::to_string(guard);
  if (unsoundRoute != 0) {
    static constexpr const char* kRoutes[] = {"", "inhalation", "dermal", "oral"};
    // The range test keeps the index inside the four names; a route outside 1 to 3 leaves the word
    // blank.
    const char* route = unsoundRoute >= 1 && unsoundRoute <= 3 ? kRoutes[unsoundRoute] : "";
    // With a participant given, the sentence runs on after a colon ("Participant 12, iteration 3:
    // in AGX file"); without one it starts with a capital.
    return (who.empty() ? std::string("In") : std::string(who) + ": in") + " AGX file " + path + ", the " +
           (unsoundKind == 1 ? "applicator's " : "occupant's ") + route +
           " exposure on day of year " + std::to_string(unsoundDay) +
           (unsoundSum ? ", added to the exposure of the scenario files before it," : "") +
           " is not a finite number: it is " + plat::kBeyondComputationRange + ". Check the residue and "
           "contact records of the scenario file and the libraries they name" +
           (body.empty() ? std::string() : ", and " + std::string(body)) + ". Can't continue.";
  }
  if (negativeSubtraction)
    return "Error with subtraction distribution type 15 in AGX file " + path +
           ".  Negative result. Can't continue until this is corrected.";
  // Holds the opening sentence of codes 1 to 6, which leave the switch by break and get the
  // closing passage after it.
  std::string s;
  switch (code) {
    case 1: s = "Error with SA in Sub Appexpos: ContactScenario = 0"; break;
    case 2: s = "Error with time units in Sub Appexpos: g_tu(t, 1) = 1"; break;
    case 3: s = "w52a = 0 in Sub Appexpos. "; break;
    case 4: s = "X = -1 in Sub Appexpos. "; break;
    case 5: s = "Error with PA in Sub Appexpos: ContactScenario = 0"; break;
    case 6: s = "Illegal assigntype in Sub Appexpos. "; break;
    case 7:
      return "In AGX file " + path +
             " Contact distribution recursion is limited to four levels. The following recursion sequence will not "
             "pass this test:  " + ChainText(chain);
    case 8:
      return "You are using a cumulative distribution function for oral exposure (as a percent of dermal/oral "
             "exposure) that has a value greater than 100%. This is not allowed. Can't continue. Check AGX file " +
             path;
    case 9: {
      // The population is checked before it is used as an index; outside 1 to 6 the message ends
      // without a name.
      const std::string_view name =
          population >= 1 && population <= 6 ? kPopulationNames[static_cast<std::size_t>(population)] : "";
      return "In AGX file " + path +
             ", dermal with hand-to-mouth, the ratio of oral to dermal is greater than 1.0. Check your data input for "
             "population " + std::string(name);
    }
    case 10:
      return "In AGX file " + path +
             " residue distribution recursion is limited to four levels. The following recursion sequence will not "
             "pass this test: " + ChainText(chain);
    case 11:
      return "Recursive distributions not allowed with Hand-to-mouth percent. This is used in AGX file " + path;
    case 12:
      return "In AGX file " + path +
             " residue distribution with 'Either-Or Index' is limited to three levels. The following recursion "
             "sequence will not pass this test: " + ChainText(chain);
    case 13:
      return "In AGX file " + path +
             " contact distribution with 'Either-Or Index' is limited to three levels. The following recursion "
             "sequence will not pass this test: " + ChainText(chain);
    // Also reached by a value that holds no error, which gives "Computation error 0".
    default:
      return "Computation error " + std::to_string(code) + " in Sub Appexpos.";
  }
  return s + " This problem indicates a problem in " + path +
         " that should have been automatically checked when this file was set up. Is if possible that you edited "
         "this file outside of the AGX file editor? If not, this file should be given to Halvern Software for "
         "diagnosis.";
}

}  // namespace tolv10
