// Everything of the object model in one include.
#pragma once

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/error.h"
#include "runtime/core/graphic.h"
#include "runtime/core/headless.h"
#include "runtime/core/menu.h"
#include "runtime/core/object.h"
#include "runtime/core/renderer.h"
#include "runtime/core/system.h"
#include "runtime/core/uidriver.h"
#include "runtime/core/user.h"
#include "runtime/core/window.h"
