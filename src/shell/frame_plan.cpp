/*
 * Turns the trainer's state into a description of one frame, and a copy of the segment latches
 * into sprites with board positions. planFrame picks the top screen by fixed priority and leaves
 * in t.frame what clicks and the timer later need, so it has to run before they can rely on those
 * values.
 */
#include "shell/frame_plan.h"

#include <mutex>
#include <utility>

#include "board/status_line.h"
#include "presentation/info_screen.h"
#include "presentation/processor_screen.h"
#include "presentation/ram_load_overlay.h"
#include "presentation/rom_notice.h"
#include "shell/trainer.h"

namespace kobalux {

FramePlan planFrame(Trainer& t, uint64_t now) {
    FramePlan plan;
    FrameRecord& frame = t.frame;
    // The window thread is the only writer of these flags, so they are read without the lock.
    plan.poweredOff = !t.run.running && !t.run.powerOn;
    plan.ramChips = t.machine.optionalRamEnabled;
    if (!plan.poweredOff) {
        // Held for the copy alone and released before a screen is built, as the processor screen's
        // snapshot needs the same lock.
        std::lock_guard<std::mutex> hold(t.machine.machineLock);
        plan.segmentLatch = t.io.segmentLatch;
    }

    // Cleared first, so an expiry stays recorded only if this frame draws the status line.
    frame.statusShownUntil = 0;
    if (t.pendingRamLoad.active) {
        // With -1 selectRamByClick turns every click down, as no dump is laid out under this
        // overlay.
        frame.ramDumpFirstLine = -1;
        plan.screen = ramLoadOverlay(t.pendingRamLoad);
    } else if (t.view.infoScreenShown) {
        InfoScreen info = infoScreen();
        frame.ramDumpFirstLine = -1;
        frame.infoLinkTargets = std::move(info.linkTargets);
        plan.screen = std::move(info.panel);
        plan.cornerNote = infoVersionNote();
    } else if (t.view.processorScreenShown) {
        const ProcessorView view{t.view.ramDumpShown, t.view.ramAddressFourDigits,
                                 t.view.ramEntryAddress};
        ProcessorScreen screen =
            processorScreen(takeProcessorSnapshot(t.run), view, t.processorStatus, now);
        frame.ramDumpFirstLine = screen.ramDumpFirstLine;
        // Tested with the same now the screen was built with, so the record matches what is drawn.
        if (statusShown(t.processorStatus, now)) {
            frame.statusShownUntil = t.processorStatus.expiresAt;
        }
        plan.screen = std::move(screen.panel);
    }
    plan.notice = romNoticePanel(t.romNotice, now);
    return plan;
}

std::vector<LitSegment> litSegments(const std::array<uint8_t, 48>& segmentLatch) {
    std::vector<LitSegment> lit;
    for (int digit = 0; digit < BoardLayout.digitCount; ++digit) {
        for (int segment = 0; segment < BoardLayout.segmentCount; ++segment) {
            // Each digit owns eight consecutive latch bytes: digit 2, segment 3 is index 19.
            if (segmentLatch[static_cast<std::size_t>(digit * 8 + segment)] == 0) continue;
            lit.push_back(
                {BoardLayout.segmentSprite(segment), BoardLayout.segmentOnBoard(digit, segment)});
        }
    }
    return lit;
}

}  // namespace kobalux
