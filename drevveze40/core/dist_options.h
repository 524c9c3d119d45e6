#pragma once
// How Compute Dist of the distribution list editor words its report and messages, and
// how its progress box looks: part of each editor's profile (DrevVEZE40 keeps the
// defaults; the older build sets its own when the list window loads).
#include <string>

#include "common/core/rdf_messages.h"

namespace drevveze40 {

// How the heading writes its numbers: the current editor "5", "0.5"; the older build
// " 5", " .5".
enum class HeadingNumbers { Plain, Str };

struct DistOptions {
  HeadingNumbers headingNumbers = HeadingNumbers::Plain;
  rdf::MessageTable rdfMessages = rdf::drevMessage;
  // Title of the two type-3 order messages (the current editor titles them like the
  // uniform one).
  std::string triangularOrderTitle = "Uniform Distribution";
  // A Pareto row whose shape is 0 (its quantile divides by the shape).
  std::string paretoShapeText = "The shape (Param #2) of a Pareto distribution must be greater than 0.";
  std::string paretoShapeTitle = "Distribution Calculation";
  // The progress box is painted white while an RDF file is read (else it keeps the
  // form's colour).
  bool whiteProgressBox = true;
};

}  // namespace drevveze40
