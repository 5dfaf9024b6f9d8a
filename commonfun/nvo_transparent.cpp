/*
 * Builds the nvo_tm painter under the class name nvo_transparent.
 */
#include "commonfun/nvo_transparent.h"

namespace commonfun {

nvo_transparent::nvo_transparent() : nvo_tm("nvo_transparent") {}

}  // namespace commonfun
