#include "tolv10/core/driver/iteration_dietary.h"

#include "platform/core/numforms.h"

namespace tolv10 {

std::vector<common::LognormalShape> RowShapesOf(const RdlTables& rdl) {
  std::vector<common::LognormalShape> shapes(rdl.RdlTypes.size());
  for (std::size_t i = 0; i < rdl.RdlTypes.size() && i < rdl.RdlParams.size(); ++i)
    if (rdl.RdlTypes[i] == common::kRdlLognormal) shapes[i] = common::PrepareLognormal(rdl.RdlParams[i][1], rdl.RdlParams[i][2]);
  return shapes;
}

bool ListResidue(const RdlTables& rdl, const DistributionSet* rdf, int ii, float u, float& residue,
                 std::span<const common::LognormalShape> shapes) {
  const auto i = static_cast<std::size_t>(ii);
  if (ii <= 0 || i >= rdl.RdlTypes.size() || i >= rdl.RdlParams.size()) return false;
  const int type = rdl.RdlTypes[i];
  const std::array<float, 4>& p = rdl.RdlParams[i];
  float value = 0.0f;
  switch (type) {
    case common::kRdlRdfValues:
      if (!rdf || i >= rdf->files.size()) return false;
      value = DrawFileValue(u, rdf->files[i], rdf->values);
      break;
    case common::kRdlConstant: value = p[1]; break;
    case common::kRdlUniform:
    case common::kRdlPareto:
    case common::kRdlTriangular:
    case common::kRdlNormal: value = common::ParametricQuantile(type, u, p[1], p[2], p[3]); break;
    case common::kRdlLognormal:
      if (i < shapes.size())
        common::GetLognormalQuantile(u, shapes[i], p[3], value);
      else
        value = common::ParametricQuantile(type, u, p[1], p[2], p[3]);
      break;
    default: return false;
  }
  residue = value < 0.0f ? 0.0f : value;
  return true;
}

std::string DietaryStopText(const DietaryStop& stop, const DietaryRun& run, long long pid) {
  const std::string who = "Participant" + plat::strForm(pid) + ", day of year" + plat::strForm(stop.DayOfYear);
  const std::string dmf = "Error reading DMF file " + run.g_DmfFile;
  switch (stop.fault) {
    case DietaryFault::None: return "";
    case DietaryFault::NoMatch: return dmf;
    case DietaryFault::MatchedNotFound:
      return dmf + "\r\n" + who + ": matched participant" + plat::strForm(stop.MatchedPid) +
             " is not in the participant look-up file.";
    case DietaryFault::MatchedNoWeight:
      return dmf + "\r\n" + who + ": matched participant" + plat::strForm(stop.MatchedPid) +
             " has no body weight.";
    case DietaryFault::FoodFormOutside: {
      const int nracff = run.forms ? run.forms->g_NRACFF : 0;
      const std::string text = FoodFormFaultText(stop.MatchedPid != 0 ? stop.MatchedPid : pid, stop.FoodForm, nracff);
      return run.DmfInUse ? dmf + "\r\n" + who + ": " + text : text;
    }
    case DietaryFault::NoColumn:
      return "Error selecting ii\r\n" + who + ": no distribution pointer of food form" + plat::strForm(stop.FoodForm) +
             " can be chosen.";
    case DietaryFault::BadListEntry:
      return "Error @ 26\r\n" + who + ": food form" + plat::strForm(stop.FoodForm) +
             " points to residue distribution" + plat::strForm(stop.ListIndex) + ", which cannot be sampled.";
  }
  return "";
}

namespace detail {

void TraceDayLine(plat::PrintWriter& w, int a, int surveyDay, int periodFirstDay, int foods, int water) {
  w.num(static_cast<short>(a)).num(static_cast<short>(surveyDay)).num(static_cast<short>(periodFirstDay));
  w.num(static_cast<short>(foods)).zone().num(static_cast<short>(water)).endl();
}

void TraceFoodLine(plat::PrintWriter& w, int code, int ff, float grams, float factor, float value, int second,
                   float product, float sofar) {
  w.num(static_cast<short>(code)).num(static_cast<short>(ff)).num(grams).num(factor);
  if (code == 1)
    w.num(static_cast<short>(second)).num(value);
  else
    w.num(value).num(static_cast<short>(second));
  w.num(product).num(sofar).endl();
}

}  // namespace detail
}  // namespace tolv10
