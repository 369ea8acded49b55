#include "update_tasks.h"

#include <chrono>
#include <iostream>

#include "plugins/updater_plugin.h"

namespace zuno {

zf::Task startup_update_task(zf::AppHandle app) {
    co_await zf::sleep_for(std::chrono::seconds(5));
    co_await run_update_flow(std::move(app));
}

zf::Task menu_update_task(zf::AppHandle app) {
    co_await run_update_flow(std::move(app));
}

zf::Task run_update_flow(zf::AppHandle app) {
    // The check, download and install follow once the update service can be obtained.
    if (auto updater = zf::get_updater(app); !updater) {
        std::cerr << "Failed to get updater: " << updater.message() << std::endl;
        co_return;
    }
}

}  // namespace zuno
