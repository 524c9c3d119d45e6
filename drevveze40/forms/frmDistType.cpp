/*
 * Builds a fixed card of text that explains the distribution type codes and the parameters each
 * one takes. All the content is set in the constructor; the form reads no data and returns
 * nothing, and the Close button simply unloads it.
 */
#include "drevveze40/forms/frmDistType.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"

namespace drevveze40 {

using namespace plat::qt::builders;

frmDistType::frmDistType(QWidget* parent) : plat::qt::Form(parent) {
  setWindowTitle(QStringLiteral("Distribution Functions"));
  setObjectName(QStringLiteral("frmDistType"));
  auto* lay = new QVBoxLayout(this);
  // Creates a label owned by the form, appends it to the layout and returns it for the member. The
  // order of the calls is therefore the order on the card.
  const auto label = [&](const char* text) { return addTo(lay, makeLabel(text, this)); };
  Label1 = label("Distribution type codes and associated parameters:");
  Label9 = label("(All numeric parameters are in ppm; leave unneeded parameter cells blank)");
  // The label numbers do not follow the codes: Label11 holds code 0, while Label2 to Label8 hold
  // codes 1 to 7.
  Label11 = label("0 = no distribution, param #1 = single deterministic value");
  Label2 = label("1 = uniform distribution; param #1 = low bound, #2 = high bound");
  Label3 = label("2 = pareto distribution; param #1 = location, #2 = shape; #3 =  high bound");
  Label4 = label("3 = triangular distribution: param #1 = low bound, #2 = most likely, #3 = high bound");
  Label5 = label("4 = normal distribution: param #1 = mean, #2 = standard deviation, #3 = high bound");
  Label6 = label("5 = lognormal distribution: param #1 = mean, #2 = standard deviation, #3 = high bound");
  Label7 = label("6 = distribution values retrieved from RDF file: param #1 = filename (with RDF extension)");
  Label8 = label("7 = cumulative distribution: param #1 = index in cumulative distribution library");
  // A Qt layout gives a hidden widget no space, so no gap shows between code 6 and the closing
  // note.
  Label8->setVisible(false);  // legacy code 7 cannot be entered
  Label12 = label(
      "To remove a distribution, clear the distribution type cell  (do not use 0). The row will be vacated when you "
      "save the screen.");
  Label12->setWordWrap(true);
  Command1 = new QPushButton(QStringLiteral("&Close"), this);
  lay->addWidget(Command1, 0, Qt::AlignHCenter);
  connect(Command1, &QPushButton::clicked, this, &frmDistType::Command1_Click);
}

void frmDistType::Command1_Click() { unload(); }

}  // namespace drevveze40
