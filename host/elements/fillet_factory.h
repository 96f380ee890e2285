// The fillet and chamfer factory: the extension object of a document that
// makes fillets and chamfers between two of its elements. One object
// answers both factory interfaces; one is made for each request and holds
// its document.
#pragma once

#include "host/comkit/com_object.h"
#include "host/elements/chamfer_fit.h"
#include "host/elements/fillet_interfaces.h"

namespace host {

class Document;

class FilletFactory final : public ComObject<IZFilletFactory, IZFilletChamferFactory> {
 public:
  static ComPtr<IUnknown> CreateFor(Document& document);

  HRESULT CreateFillet(IDispatch* first, IDispatch* second, double radius, double x, double y,
                       IUnknown** fillet) override;
  HRESULT CreateChamferBC(IDispatch* first, IDispatch* second, double x, double y, double b, double c,
                          IUnknown** chamfer) override;
  HRESULT CreateChamferAB(IDispatch* first, IDispatch* second, double x, double y, double a, double b,
                          IUnknown** chamfer) override;
  HRESULT CreateChamferAC(IDispatch* first, IDispatch* second, double x, double y, double a, double c,
                          IUnknown** chamfer) override;
  HRESULT CreateChamferA(IDispatch* first, IDispatch* second, double x, double y, double a,
                         IUnknown** chamfer) override;
  HRESULT CreateChamferB(IDispatch* first, IDispatch* second, double x, double y, double b,
                         IUnknown** chamfer) override;
  HRESULT CreateChamferC(IDispatch* first, IDispatch* second, double x, double y, double c,
                         IUnknown** chamfer) override;

 private:
  explicit FilletFactory(Document& document);
  ~FilletFactory() override;

  HRESULT CreateChamfer(IDispatch* first, IDispatch* second, Point2d pick, ChamferGiven given,
                        ChamferValues values, IUnknown** chamfer);

  Document& document_;  // counted while the factory lives
};

}  // namespace host
