/*
 * Lets the player pick friends to invite from a scrolling list of ticked rows. Template builds the
 * dialog and gives it the row template; Build then takes the friends and makes a row for each;
 * Invite reads the ticks back, hands the chosen ids to the listeners as one text and closes the
 * dialog. Rows and friends are matched by position alone: child i of the content node stands for
 * data[i], so anything that adds, removes or reorders rows has to keep the two in step.
 */
#include "engagement/invite_friends_dialog.h"

#include <algorithm>

#include "engagement/photo.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/buttons.h"
#include "framework/dialog_templates.h"
#include "framework/localized_text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"

void RowInviteFriends::Build(const std::string& name, const std::string& avatarUrl) {
    if (eng::ui::Text* t = nameText.get()) t->setText(name);
    if (Photo* p = photo.get()) {
        // The address and both sizes are set first because Load takes no arguments and works from
        // what the photo already holds.
        p->url = avatarUrl;
        p->SetSize(kPictureSize, kPictureSize);
        p->SetRealSize(kPictureSize, kPictureSize);
        p->Load();
    }
}

void RowInviteFriends::OnToggleChanged() { PlayButtonClick(); }

void InviteFriendsDialog::onStart() {
    Dialog::onStart();
    // The bar runs from bottom to top, so 1 is the upper end and the list opens at the first
    // friend.
    if (eng::ui::Scrollbar* bar = scrollBar.get()) bar->setValue(1);
}

// Expects an empty content node and is meant to be called once per dialog: rows are added to what
// is already there and positioned from the top again. The friends are kept even when the content
// node or row template is missing.
void InviteFriendsDialog::Build(std::vector<InvitableFriend> friends) {
    data = std::move(friends);
    eng::Node* content = contentTransform.get();
    if (!content || !Row) return;
    for (size_t i = 0; i < data.size(); ++i) {
        eng::Node* r = eng::instantiate(Row, content);
        if (!r) continue;
        if (auto* row = r->getComponent<RowInviteFriends>()) row->Build(data[i].name, data[i].avatarUrl);
        r->setLocalScale({1, 1, 1});
        // Rows hang from the top edge of the content, so y goes down: the first sits at 0, the
        // third at minus two steps.
        r->setAnchoredPosition({0, -kRowStep * float(i)});
    }
    // The height must follow the number of friends, since the content's size decides how far the
    // view can scroll; the width is kept.
    content->setSizeDelta({content->sizeDelta().x, kRowStep * float(data.size())});
}

void InviteFriendsDialog::Invite() {
    PlayButtonClick();
    eng::Node* content = contentTransform.get();
    if (!content) return;
    // The smaller count keeps both the child lookup and the data index in range if the two differ.
    const size_t rows = std::min(content->childCount(), data.size());
    int ticked = 0;
    for (size_t i = 0; i < rows; ++i) {
        auto* row = content->child(i)->getComponent<RowInviteFriends>();
        eng::ui::Toggle* tick = row ? row->toggleCheck.get() : nullptr;
        // Written afresh on every press, so a friend unticked since the last attempt is dropped; a
        // row without a toggle counts as not ticked.
        data[i].shouldInvite = tick && tick->isOn();
        if (data[i].shouldInvite) ++ticked;
    }
    // With too few ticks the dialog stays open and no listener is called, so the player can tick
    // more and press again.
    if (ticked < kRequiredTicks) return;
    std::string recipients;
    for (size_t i = 0; i < rows; ++i) {
        if (!data[i].shouldInvite) continue;
        // The comma goes in front of every id but the first, so ids 7 and 9 give "7,9" with
        // nothing trailing.
        if (!recipients.empty()) recipients += ",";
        recipients += data[i].id;
    }
    // Listeners run before the dialog starts to close, so they can still read its data.
    onInviteProcessed.invoke(recipients);
    Close();
}

eng::Template InviteFriendsDialog::RowTemplate() {
    return eng::Template("RowInviteFriends", [](eng::Node& root) {
        eng::Node* r = &root;
        UiBuild::Pin(r, {0.5f, 1}, {0, 0}, {760, 100});
        // The panel, the picture and the tick mark ignore taps so that they don't take them from
        // what lies around or beneath them; the frame of the box stays tappable for the toggle.
        UiBuild::AddPanel(r, Theme::kPanelShade)->raycastTarget = false;
        auto* row = r->addComponent<RowInviteFriends>();
        row->rectTransform = r;

        eng::Node* pic = eng::Node::createUI("Photo", r);
        UiBuild::Place(pic, {-320, 0}, {float(RowInviteFriends::kPictureSize), float(RowInviteFriends::kPictureSize)});
        auto* image = pic->addComponent<eng::ui::Image>();
        image->setSprite(Theme::Circle());
        image->setColor(Theme::kLocked);
        image->raycastTarget = false;
        auto* photo = pic->addComponent<Photo>();
        photo->photo = image;
        row->photo = photo;

        auto* name = UiBuild::Label(r, "Name", "", {-20, 0}, {480, 100}, Theme::kFontSmall, Theme::kText);
        name->setAlignment(eng::ui::TextAnchor::MiddleLeft);
        row->nameText = name;

        eng::Node* box = eng::Node::createUI("Toggle", r);
        UiBuild::Place(box, {310, 0}, {80, 80});
        auto* frame = box->addComponent<eng::ui::Image>();
        frame->setSprite(Theme::RoundedRect());
        frame->setColor(Theme::kPanel);
        eng::Node* mark = eng::Node::createUI("Checkmark", box);
        UiBuild::Place(mark, {0, 0}, {50, 50});
        auto* tick = mark->addComponent<eng::ui::Image>();
        tick->setSprite(Theme::Circle());
        tick->setColor(Theme::kPositive);
        tick->raycastTarget = false;
        auto* toggle = box->addComponent<eng::ui::Toggle>();
        // The toggle shows and hides this mark, while the frame around it stays visible in both
        // states.
        toggle->setGraphic(tick);
        // Rows start ticked, so the player unticks those to leave out. Setting it without
        // notifying keeps the click sound for real taps.
        toggle->setIsOnWithoutNotify(true);
        row->toggleCheck = toggle;
        eng::Ref<RowInviteFriends> ref(row);
        toggle->onValueChanged.add([ref](bool) {
            if (RowInviteFriends* rw = ref.get()) rw->OnToggleChanged();
        });
    });
}

eng::Template InviteFriendsDialog::Template() {
    return eng::Template("InviteFriendsDialog", [](eng::Node& root) {
        using namespace DialogTemplates;
        Frame f = BuildFrame(root, 1500, "Invite friends", false);
        TermTitle(f, "invite_friends_title", "Invite friends");
        auto* d = AddDialog<InviteFriendsDialog>(f);
        // Without this template Build stores the friends but makes no rows.
        d->Row = RowTemplate();

        eng::Node* scroll = eng::Node::createUI("Scroll", f.panel);
        UiBuild::Place(scroll, {-20, 20}, {780, 1060});
        eng::ui::ScrollView* view = UiBuild::VerticalScroll(scroll, "Content");
        view->movementType = eng::ui::ScrollView::MovementType::Clamped;
        d->contentTransform = view->content();

        eng::Node* barNode = eng::Node::createUI("Scrollbar", f.panel);
        // Same vertical position and height as the scroll area, so the bar runs along the whole
        // list.
        UiBuild::Place(barNode, {400, 20}, {24, 1060});
        UiBuild::AddImage(barNode, Theme::kPanelShade);
        eng::Node* handle = eng::Node::createUI("Handle", barNode);
        UiBuild::Stretch(handle);
        UiBuild::AddImage(handle, Theme::kSecondary);
        auto* bar = barNode->addComponent<eng::ui::Scrollbar>();
        bar->setHandleRect(handle);
        bar->setDirection(eng::ui::SliderDirection::BottomToTop);
        view->setVerticalScrollbar(bar);
        d->scrollBar = bar;

        eng::ui::Button* invite = DialogTemplates::TermButton(f.panel, "InviteButton", "button_invite", "Invite",
                                                              Theme::kPrimary, {0, -620},
                                                              {Theme::kButtonWidth, Theme::kButtonHeight});
        eng::Ref<InviteFriendsDialog> ref(d);
        invite->onClick.add([ref] {
            if (InviteFriendsDialog* dd = ref.get()) dd->Invite();
        });
        AddCloseButton(f);
    });
}
