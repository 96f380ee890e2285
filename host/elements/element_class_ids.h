// The class identifiers of the host's element classes and of its element
// copier, apart from the classes themselves: code that creates an element by
// identifier, or tells an element's kind by it, needs nothing more.
#pragma once

#include "host/elements/iz_boundary2d.h"
#include "platform/com/guid.h"

namespace host {

inline constexpr CLSID CLSID_LineElement = MakeGuid("{DB8800CD-0F45-4303-8F2E-0027850089D6}");
inline constexpr CLSID CLSID_ArcElement = MakeGuid("{D5EF83D0-DB99-45D4-B301-8B71F64993A6}");
inline constexpr CLSID CLSID_EllipticalArcElement = MakeGuid("{CFA3AB56-3735-4DAD-BA99-856CDC22BE2C}");
inline constexpr CLSID CLSID_CircleElement = MakeGuid("{3092D178-D6FE-4F8D-9301-B5E24F2E1B4E}");
inline constexpr CLSID CLSID_EllipseElement = MakeGuid("{84E9C8EA-AAAB-4DA9-BA4F-3C6534198E3A}");
inline constexpr CLSID CLSID_BsplineElement = MakeGuid("{A244ACE7-CA98-416D-B99B-DB9AF443C104}");
inline constexpr CLSID CLSID_PointElement = MakeGuid("{716D2843-4FF0-4089-9BCA-44433DB3CA85}");
inline constexpr CLSID CLSID_RectangleElement = MakeGuid("{84BE0B0C-EFE2-4DC1-8171-DA45D624C93D}");
inline constexpr CLSID CLSID_GroupElement = MakeGuid("{0BC03124-5C61-4010-AA79-54667CBF9A23}");
inline constexpr CLSID CLSID_FilletElement = MakeGuid("{208E28F5-53F2-4C13-82D2-9DA0205258BE}");
inline constexpr CLSID CLSID_ChamferElement = MakeGuid("{04590CEA-3F82-4C9E-9D21-6CD11703AE96}");
inline constexpr CLSID CLSID_TextBoxElement = MakeGuid("{4E9C2D17-6A3B-4F85-9E21-B7D05C8A3F46}");
inline constexpr CLSID CLSID_HoleCircleElement = MakeGuid("{B7D2E94A-1F3C-4A6B-9D85-2C7E0F4A3B19}");
inline constexpr CLSID CLSID_SmartFrameElement = MakeGuid("{B0F690C7-D658-4E26-8776-2A313E4472BA}");
// The boundary class is created by its interface's identifier.
inline constexpr CLSID CLSID_BoundaryElement = IZBoundary2d::iid;
inline constexpr CLSID CLSID_ObjectCopier = MakeGuid("{E2C4A7D9-5B31-4F0E-86A3-0D7F92B1C4E8}");

// The classes each element is filed under in a document, which the
// document's automation answers for it.
inline constexpr CLSID CLSID_LineAutomation = MakeGuid("{50D91CFF-D818-49D1-A46C-04B312E1F6D3}");
inline constexpr CLSID CLSID_ArcAutomation = MakeGuid("{FD5200E5-4029-4A9A-8191-A2E0FD7F5BEA}");
inline constexpr CLSID CLSID_EllipticalArcAutomation = MakeGuid("{5CE3CC4B-1448-44A8-BCCA-96996A915F7D}");
inline constexpr CLSID CLSID_CircleAutomation = MakeGuid("{E92AF9E6-6F06-4E02-A4B0-87F15DABF396}");
inline constexpr CLSID CLSID_EllipseAutomation = MakeGuid("{B3A58974-8179-4174-86B9-0D3A9EB68AA7}");
inline constexpr CLSID CLSID_BsplineAutomation = MakeGuid("{05F8631D-594E-426E-A061-AB9D7E99ECEB}");
inline constexpr CLSID CLSID_PointAutomation = MakeGuid("{3DF5083B-0BE0-442A-80D8-91BFBB425F8C}");
inline constexpr CLSID CLSID_RectangleAutomation = MakeGuid("{7FC5BEE2-8AEE-4AEE-BFC6-700982C1E6E9}");
inline constexpr CLSID CLSID_FilletAutomation = MakeGuid("{A0C26FF5-D734-4C53-AD7A-989825AF59FC}");
inline constexpr CLSID CLSID_ChamferAutomation = MakeGuid("{FC4F825A-9FD7-473B-8CC5-8312C0ACC7BE}");
inline constexpr CLSID CLSID_BoundaryAutomation = MakeGuid("{FBBE7F45-B694-46F1-9E43-30C7A420D72D}");

}  // namespace host
