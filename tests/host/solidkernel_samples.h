// Small save files shared by the solid kernel tests, written as the
// modeller's own writers write them.
#pragma once

#include <string>

#include "host/solidkernel/entity_list.h"
#include "host/solidkernel/outcome.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"

namespace solidkernel_samples {

// Version 7.0: a disc face on a plane, its circle edge, a name attribute
// and a body transform.
inline const std::string kDiscVersion7 =
    "700 0 1 0 \n"
    "@29 Spatial Corp. 3D ACIS Modeler @8 ACIS 7.0 @24 Mon Jan 06 10:00:00 2003 \n"
    "1 9.9999999999999995e-007 1e-010 \n"
    "body $-1 -1 $-1 $1 $-1 $2 #\n"
    "lump $-1 -1 $-1 $-1 $3 $0 #\n"
    "transform $-1 -1 1 0 0 0 1 0 0 0 1 10 20 30 1 no_rotate no_reflect no_shear #\n"
    "shell $-1 -1 $-1 $-1 $-1 $4 $-1 $1 #\n"
    "face $5 -1 $-1 $-1 $6 $3 $-1 $7 forward single #\n"
    "name_attrib-gen-attrib $-1 -1 $-1 $-1 $4 keep keep_kept ignore copy @9 top plate #\n"
    "loop $-1 -1 $-1 $-1 $8 $4 #\n"
    "plane-surface $-1 -1 $-1 0 0 5 0 0 1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 -1 $-1 $8 $8 $-1 $9 forward $6 $-1 #\n"
    "edge $-1 -1 $-1 $10 0 $10 6.2831853071795862 $8 $11 forward @7 unknown #\n"
    "vertex $-1 -1 $-1 $9 $12 #\n"
    "ellipse-curve $-1 -1 $-1 0 0 5 0 0 1 4 0 0 1 I I #\n"
    "point $-1 -1 $-1 4 0 5 #\n"
    "End-of-ACIS-data\n";

// Version 4.0 with the header strings counted without @: two bodies, a
// sphere and a torus.
inline const std::string kTwoBodiesVersion4 =
    "400 0 2 0 \n"
    "37 SolidWorks(2004000)-Sat-Convertor-2.0 11 ACIS 4.0 NT 24 Wed Dec 03 09:26:53 2003 \n"
    "1 9.9999999999999995e-007 1e-010 \n"
    "body $-1 $2 $-1 $-1 #\n"
    "body $-1 $3 $-1 $-1 #\n"
    "lump $-1 $-1 $4 $0 #\n"
    "lump $-1 $-1 $5 $1 #\n"
    "shell $-1 $-1 $-1 $6 $-1 $2 #\n"
    "shell $-1 $-1 $-1 $7 $-1 $3 #\n"
    "face $-1 $-1 $-1 $4 $-1 $8 forward single #\n"
    "face $-1 $-1 $-1 $5 $-1 $9 forward single #\n"
    "sphere-surface $-1 1 2 3 4 1 0 0 0 0 1 forward_v I I I I #\n"
    "torus-surface $-1 0 0 0 0 0 1 10 2 1 0 0 forward_v I I I I #\n"
    "End-of-ACIS-data\n";

// Version 7.0 with numbered records, inch units: a cylinder face bounded by
// a straight edge.
inline const std::string kCylinderNumbered =
    "700 0 1 0 \n"
    "@12 Some Product @8 ACIS 7.0 @24 Tue Feb 04 08:00:00 2003 \n"
    "25.4 9.9999999999999995e-007 1e-010 \n"
    "-0 body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "-1 lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "-2 shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "-3 face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\n"
    "-4 loop $-1 -1 $-1 $-1 $6 $3 #\n"
    "-5 cone-surface $-1 -1 $-1 0 0 0 0 0 1 0.6 0 0 1 I I 0 1 0.6 forward I I I I #\n"
    "-6 coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
    "-7 edge $-1 -1 $-1 $8 0 $9 5 $6 $10 forward @7 unknown #\n"
    "-8 vertex $-1 -1 $-1 $7 $11 #\n"
    "-9 vertex $-1 -1 $-1 $7 $12 #\n"
    "-10 straight-curve $-1 -1 $-1 0.6 0 0 0 0 1 F 0 F 5 #\n"
    "-11 point $-1 -1 $-1 0.6 0 0 #\n"
    "-12 point $-1 -1 $-1 0.6 0 5 #\n"
    "End-of-ACIS-data\n";

// Restores text, failing the test on an error.
inline ENTITY_LIST Restore(const std::string& text) {
  ENTITY_LIST list;
  const outcome restored = RestoreSatText(text, list);
  EXPECT_TRUE(restored.ok()) << restored.message();
  return list;
}

inline std::string Save(const ENTITY_LIST& list) {
  std::string text;
  const outcome saved = SaveSatText(list, text);
  EXPECT_TRUE(saved.ok()) << saved.message();
  return text;
}

}  // namespace solidkernel_samples
