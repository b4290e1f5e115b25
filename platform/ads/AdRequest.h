#pragma once
// What a load asks the network for. The game asks for any advert: no targeting, keywords or
// test devices, so the request carries nothing yet; it exists so that a real network's
// options have a place to go without changing every load call.

namespace g51 {

struct AdRequest {};

}  // namespace g51
