#include "SettingsViewController.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumivex {

SettingsViewController::SettingsViewController(std::shared_ptr<SettingsViewModelInput> viewModel)
    : SceneViewController(viewModel), viewModel(std::move(viewModel)) {
    setTitle(L10n::settingsTitle());
}

void SettingsViewController::viewDidLoad() {
    auto* v = view();
    auto* column = new QVBoxLayout(v);
    auto* header = new QHBoxLayout();
    auto* titleLabel = new QLabel(title(), v);
    titleLabel->setFont(Fonts::navigationTitle());
    auto* done = new QPushButton(QStringLiteral("Done"), v);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setAccessibleName(QStringLiteral("Done"));
    done->setFlat(true);
    connect(done, &QPushButton::clicked, this, [this] {
        if (viewModel) viewModel->doneTapped();
    });
    header->addWidget(titleLabel, 1);
    header->addWidget(done);
    column->addLayout(header);
    column->addStretch(1);
    SceneViewController::viewDidLoad();
}

} // namespace lumivex
