// The transparent-colour painter nvo_tm offered under its other class name.
#pragma once

#include "commonfun/nvo_tm.h"

namespace commonfun {

class nvo_transparent : public nvo_tm {
public:
    nvo_transparent();
};

}  // namespace commonfun
