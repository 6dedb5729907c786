// Enhanced Edition rules: never on in the Saturn program; the arcade
// program's entry switches them on for "--enhanced".
#pragma once

namespace enhanced {
extern bool active;
}
