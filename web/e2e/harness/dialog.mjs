// The library's dialog zooms in as it opens and out as it closes, the dialog itself carrying the
// motion's classes meanwhile. A click lands where its target was when the click was aimed, and on a
// busy machine a dialog still zooming in has moved on by then; so the dialog that is shown is the one
// whose motion has ended.
export const shownDialog = (page) => page.locator('.ant-modal-wrap:visible .ant-modal:not([class*="ant-zoom-"])');

// A confirmation pop-up zooms the same way, and one just answered is still zooming out while the next
// one opens: the one to answer is the shown one whose motion has ended.
export const shownPopconfirm = (page) =>
  page.locator('.ant-popconfirm:not(.ant-popover-hidden):not([class*="ant-zoom-"])');

// A drop-down, a select's or a menu's, slides in as it opens: its options are picked once it has come
// to rest.
export const shownDropdown = (page) =>
  page.locator(':is(.ant-select-dropdown, .ant-dropdown):visible:not([class*="ant-slide-"])');
